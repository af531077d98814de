pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Kalvora

// A floating message at the bottom of the window for a few seconds; a new
// message replaces the one shown.
Popup {
    id: root

    property string text: ""

    function show(message: string, ms: int) {
        root.text = message;
        hideTimer.interval = ms;
        hideTimer.restart();
        root.open();
    }

    parent: T.Overlay.overlay
    x: parent ? Math.round((parent.width - root.width) / 2) : 0
    y: parent ? parent.height - root.height - 24 : 0
    width: parent ? Math.min(parent.width - 32, 560) : 560
    padding: 14
    modal: false
    focus: false
    closePolicy: Popup.NoAutoClose

    background: Rectangle {
        radius: Theme.notice.radius
        color: Theme.notice.background
        border.width: 1
        border.color: Theme.notice.borderColor
    }
    contentItem: Text {
        objectName: "messageBarText"
        textFormat: Text.PlainText
        text: root.text
        color: Theme.notice.text
        font.pixelSize: Theme.type.bodyLarge
        wrapMode: Text.WrapAtWordBoundaryOrAnywhere
    }

    Timer {
        id: hideTimer
        onTriggered: root.close()
    }
}
