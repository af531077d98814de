pragma ComponentBehavior: Bound
import QtQuick
import Kalvora

// The state of one reading above the page that shows it: a spinner while it
// is asked for, the error with "Try again" when it failed, and a note when
// the answer is the copy saved on this device. The screens build the page
// themselves once the request is ready.
Column {
    id: root
    required property ReadingRequest request

    spacing: 14

    Item {
        objectName: "readingSpinner"
        visible: root.request.status === ReadingRequest.Loading
        width: root.width
        height: 240

        HudProgress {
            anchors.centerIn: parent
            running: parent.visible
        }
    }

    Column {
        objectName: "readingError"
        visible: root.request.status === ReadingRequest.Failed
        width: root.width
        spacing: 4

        EmptyState {
            width: parent.width
            icon: "cloud_off"
            text: Tr.t(root.request.errorMessage)
        }
        HudButton {
            objectName: "readingRetry"
            anchors.horizontalCenter: parent.horizontalCenter
            iconName: "refresh"
            text: Tr.t("Try again")
            onClicked: root.request.retry()
        }
    }

    HudPanel {
        objectName: "offlineNote"
        visible: root.request.status === ReadingRequest.Ready && root.request.offline
        width: root.width
        height: noteRow.implicitHeight + 24
        tint: ScoreStyle.amber
        glow: 0.3
        radius: 12

        Row {
            id: noteRow
            x: 14
            y: 12
            width: parent.width - 28
            spacing: 10

            Icon {
                id: noteIcon
                anchors.verticalCenter: parent.verticalCenter
                name: "cloud_off"
                size: 20
                color: ScoreStyle.amber
            }
            SpokenText {
                objectName: "offlineText"
                anchors.verticalCenter: parent.verticalCenter
                width: noteRow.width - noteIcon.width - noteRow.spacing
                textFormat: Text.PlainText
                text: Tr.t("No internet — showing the copy saved on this device.")
                color: Theme.onSurface
                font.pixelSize: Theme.type.bodyLarge
                wrapMode: Text.Wrap
            }
        }
    }
}
