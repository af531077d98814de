pragma ComponentBehavior: Bound
import QtQuick
import Kalvora

// Stands in for a part of a reading that cannot be drawn (the service sent
// it incomplete): says so and offers to ask again. A page holds one for
// each of its parts and nearly always shows none, so the panel is made
// only while it is shown.
Item {
    id: root
    signal retry()

    implicitWidth: 320
    implicitHeight: panels.count > 0 ? (panels.itemAt(0) as Item).implicitHeight : 0

    // A repeater rather than a loader: a loader of this Qt cannot make a
    // component bound to the file it is written in.
    Repeater {
        id: panels
        model: root.visible ? 1 : 0

        HudPanel {
            width: root.width
            tint: ScoreStyle.amber
            glow: 0.3
            radius: 14
            implicitHeight: column.implicitHeight + 32

            Column {
                id: column
                x: 16
                y: 16
                width: root.width - 32
                spacing: 10

                Row {
                    width: column.width
                    spacing: 10

                    Icon {
                        id: icon
                        anchors.verticalCenter: parent.verticalCenter
                        name: "report_problem"
                        size: 22
                        color: ScoreStyle.amber
                    }
                    SpokenText {
                        objectName: "sectionErrorText"
                        anchors.verticalCenter: parent.verticalCenter
                        width: column.width - icon.width - 10
                        textFormat: Text.PlainText
                        text: Tr.t("This part of the reading could not be shown.")
                        color: Theme.onSurface
                        font.pixelSize: Theme.type.bodyLarge
                        wrapMode: Text.Wrap
                    }
                }
                HudButton {
                    objectName: "sectionErrorRetry"
                    kind: "outlined"
                    iconName: "refresh"
                    text: Tr.t("Try again")
                    onClicked: root.retry()
                }
            }
        }
    }
}
