pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Kalvora

// Floating notice (snack bar) near the bottom of the window. show(text)
// displays a message for `duration` milliseconds.
Popup {
    id: root
    property string text: ""
    property int duration: 4000

    function show(message: string): void {
        root.text = message;
        root.open();
        hideTimer.restart();
    }

    parent: T.Overlay.overlay
    closePolicy: Popup.NoAutoClose
    width: Math.min(parent ? parent.width - 32 : 560, 560)
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? parent.height - height - 16 : 0
    padding: 14
    leftPadding: 16
    rightPadding: 16

    contentItem: Text {
        objectName: "noticeText"
        text: root.text
        color: Theme.notice.text
        font.pixelSize: 14
        wrapMode: Text.Wrap
    }
    background: Rectangle {
        radius: Theme.notice.radius
        color: Theme.notice.background
        border.width: 1
        border.color: Theme.notice.borderColor
    }
    enter: Transition {
        NumberAnimation {
            property: "opacity"
            from: 0
            to: 1
            duration: 150
        }
    }
    exit: Transition {
        NumberAnimation {
            property: "opacity"
            to: 0
            duration: 150
        }
    }

    Timer {
        id: hideTimer
        interval: root.duration
        onTriggered: root.close()
    }
}
