pragma ComponentBehavior: Bound
import QtQuick
import Kalvora

// The Acharya's Edits entry of the report card: the button until a draft
// is open, then the editor in its place.
Column {
    id: root

    // The report card's entry; null until the card has a request.
    property AcharyaEntry entry: null
    readonly property bool open: root.entry !== null && root.entry.token !== ""

    signal message(string text, int ms)

    spacing: 8

    Connections {
        target: root.entry
        function onMessage(text: string, ms: int) {
            root.message(text, ms);
        }
    }

    HudButton {
        objectName: "acharyaButton"
        visible: !root.open
        enabled: root.entry !== null && !root.entry.busy
        kind: "outlined"
        leftPadding: (root.entry !== null && root.entry.busy) ? 44 : 18
        iconName: "edit_note"
        text: Tr.t("Acharya's Edits")
        onClicked: root.entry.open()

        HudProgress {
            anchors.left: parent.left
            anchors.leftMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            visible: root.entry !== null && root.entry.busy
            running: visible
            size: 18
        }
    }

    Repeater {
        model: root.open ? 1 : 0

        AcharyaEditScreen {
            objectName: "acharyaEditScreen"
            width: root.width
            token: root.entry.token
            fileName: root.entry.fileName
            onMessage: (text, ms) => root.message(text, ms)
        }
    }
}
