pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Kalvora

// Self-update over the whole window: the download dialog of the Update
// button and the update snack bar. The apps button starts the checks.
Item {
    id: root
    anchors.fill: parent

    HudDialog {
        id: dialog
        objectName: "nyro-update-dialog"
        visible: NyroUpdates.downloading
        closePolicy: Popup.NoAutoClose
        title: NyroUpdates.dialogTitle
        width: Math.min(root.width - 48, 440)

        Column {
            width: dialog.availableWidth
            spacing: 16

            Text {
                objectName: "nyro-update-progress-text"
                width: parent.width
                text: NyroUpdates.progressText
                textFormat: Text.PlainText
                color: Theme.onSurface
                font.pixelSize: Theme.type.bodyLarge
                wrapMode: Text.Wrap
            }
            Rectangle {
                id: track
                objectName: "nyro-update-progress"
                width: parent.width
                height: 6
                radius: 3
                color: Theme.surfaceContainerHighest
                clip: true

                readonly property bool known: NyroUpdates.progress >= 0

                Rectangle {
                    visible: track.known
                    width: track.width * Math.max(0, Math.min(1, NyroUpdates.progress))
                    height: track.height
                    radius: track.radius
                    color: Theme.accent
                }
                Rectangle {
                    id: runner
                    visible: !track.known
                    width: track.width / 3
                    height: track.height
                    radius: track.radius
                    color: Theme.accent

                    NumberAnimation on x {
                        running: !track.known && dialog.visible
                        from: -runner.width
                        to: track.width
                        duration: 1200
                        loops: Animation.Infinite
                    }
                }
            }
            Text {
                objectName: "nyro-update-notes"
                visible: text !== ""
                width: parent.width
                text: NyroUpdates.whatsNew
                textFormat: Text.PlainText
                color: Theme.muted
                font.pixelSize: Theme.type.bodyMedium
                wrapMode: Text.Wrap
            }
        }
    }

    Rectangle {
        id: snack
        objectName: "nyro-update-snack"
        visible: NyroUpdates.snackShown
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 96
        width: Math.min(root.width - 32, 640)
        height: snackRow.implicitHeight + 24
        radius: Theme.notice.radius
        color: Theme.inverseSurface
        border.color: Theme.notice.borderColor
        border.width: 1

        Timer {
            interval: NyroUpdates.snackDuration
            running: NyroUpdates.snackShown && !NyroUpdates.snackPersist
            // A new snack starts its own time.
            property int serial: NyroUpdates.snackSerial
            onSerialChanged: if (running) restart()
            onTriggered: NyroUpdates.dismissSnack()
        }

        Row {
            id: snackRow
            x: 16
            y: 12
            width: parent.width - 24
            spacing: 8

            Text {
                objectName: "nyro-update-snack-text"
                anchors.verticalCenter: parent.verticalCenter
                width: snackRow.width - (snackAction.visible ? snackAction.width + snackRow.spacing : 0)
                       - (snackClose.visible ? snackClose.width + snackRow.spacing : 0)
                text: NyroUpdates.snackText
                textFormat: Text.PlainText
                color: Theme.inverseOnSurface
                font.pixelSize: Theme.type.bodyLarge
                wrapMode: Text.Wrap
            }
            HudButton {
                id: snackAction
                objectName: "nyro-update-restart"
                anchors.verticalCenter: parent.verticalCenter
                visible: NyroUpdates.snackAction !== ""
                // Out of the accessibility tree while the bar is hidden.
                Accessible.ignored: !visible
                kind: "text"
                text: NyroUpdates.snackAction
                onClicked: NyroUpdates.restartNow()
            }
            IconButton {
                id: snackClose
                objectName: "nyro-update-snack-close"
                anchors.verticalCenter: parent.verticalCenter
                visible: NyroUpdates.snackPersist
                Accessible.ignored: !visible
                iconName: "close"
                iconColor: Theme.inverseOnSurface
                tip: Tr.rt("Close")
                onActivated: NyroUpdates.dismissSnack()
            }
        }
    }
}
