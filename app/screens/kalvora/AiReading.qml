pragma ComponentBehavior: Bound
import QtQuick
import Kalvora

// Under the written reading: ask for an AI-written version of it and show
// that text in a gold panel, selectable for copying.
Column {
    id: root

    required property KalvoraService service
    required property string facts
    readonly property color gold: "#FBBF24"

    visible: ai.available
    topPadding: 8
    spacing: 10

    AiReadingModel {
        id: ai
        service: root.service
        facts: root.facts
    }

    HudButton {
        objectName: "aiButton"
        kind: "outlined"
        leftPadding: ai.busy ? 44 : 18
        enabled: !ai.busy
        iconName: ai.busy ? "" : "auto_awesome"
        text: Tr.t("Enhance with AI (optional)")
        onClicked: ai.ask()

        HudProgress {
            anchors.left: parent.left
            anchors.leftMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            visible: ai.busy
            running: visible
            size: 18
        }
    }

    HudPanel {
        objectName: "aiPanel"
        visible: ai.hasText
        width: root.width
        tint: root.gold
        glow: 0.3
        radius: 12
        implicitHeight: aiText.implicitHeight + 28

        TextEdit {
            id: aiText
            objectName: "aiText"
            x: 14
            y: 14
            width: parent.width - 28
            readOnly: true
            selectByMouse: true
            textFormat: TextEdit.PlainText
            text: ai.text
            color: Theme.onSurface
            selectionColor: Theme.alpha(root.gold, 0.45)
            selectedTextColor: Theme.onSurface
            font.pixelSize: Theme.type.bodyLarge
            wrapMode: TextEdit.Wrap
        }
    }

    Text {
        objectName: "aiError"
        visible: ai.errorText !== ""
        width: root.width
        textFormat: Text.PlainText
        text: ai.errorText
        color: Theme.muted
        font.pixelSize: Theme.type.bodySmall
        wrapMode: Text.Wrap
    }
}
