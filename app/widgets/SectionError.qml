pragma ComponentBehavior: Bound
import QtQuick
import Kalvora

// Stands in for a part of a reading that cannot be drawn (the service sent
// it incomplete): says so and offers to ask again.
HudPanel {
    id: root
    signal retry()

    tint: ScoreStyle.amber
    glow: 0.3
    radius: 14
    implicitWidth: 320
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
