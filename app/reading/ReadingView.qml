pragma ComponentBehavior: Bound
import QtQuick
import Kalvora

// The state of one reading above the page that shows it: a spinner while it
// is asked for, the error with "Try again" when it failed, and a note when
// the answer is the copy saved on this device. The screens build the page
// themselves once the request is ready. Each panel is made only while it is
// shown: most of the time none is. (Repeaters rather than loaders: a
// loader of this Qt cannot make a component bound to the file it is written
// in.)
Column {
    id: root
    required property ReadingRequest request

    spacing: 14

    Item {
        id: spinner
        objectName: "readingSpinner"
        visible: root.request.status === ReadingRequest.Loading
        width: root.width
        height: 240

        Repeater {
            model: spinner.visible ? 1 : 0

            HudProgress {
                anchors.centerIn: spinner
                running: true
            }
        }
    }

    Item {
        id: error
        objectName: "readingError"
        visible: root.request.status === ReadingRequest.Failed
        width: root.width
        implicitHeight: errorPanel.count > 0 ? (errorPanel.itemAt(0) as Item).implicitHeight : 0

        Repeater {
            id: errorPanel
            model: error.visible ? 1 : 0

            Column {
                width: error.width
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
        }
    }

    Item {
        id: note
        objectName: "offlineNote"
        visible: root.request.status === ReadingRequest.Ready && root.request.offline
        width: root.width
        implicitHeight: notePanel.count > 0 ? (notePanel.itemAt(0) as Item).implicitHeight : 0

        Repeater {
            id: notePanel
            model: note.visible ? 1 : 0

            HudPanel {
                width: note.width
                implicitHeight: noteRow.implicitHeight + 24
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
    }
}
