pragma ComponentBehavior: Bound
import QtQuick
import Kalvora

// The apps button of the title bar: opens the companion apps page, carries
// the number of updates on offer as a badge, and once it has been drawn
// starts the run's automatic update check.
IconButton {
    id: root
    objectName: "nyro-apps-button"

    iconName: "apps"
    tip: NyroAppsBadge.tip
    onActivated: Pages.open(Qt.resolvedUrl("NyroAppsPage.qml"), {})

    Connections {
        id: firstFrame
        target: root.Window.window
        function onFrameSwapped(): void {
            firstFrame.enabled = false;
            NyroAppsBadge.buttonShown();
        }
    }

    Rectangle {
        objectName: "nyro-apps-badge"
        visible: NyroAppsBadge.shown
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.rightMargin: 1
        anchors.topMargin: 2
        height: 16
        width: Math.max(height, badgeText.implicitWidth + 8)
        radius: height / 2
        color: Theme.error

        Text {
            id: badgeText
            objectName: "nyro-apps-badge-text"
            anchors.centerIn: parent
            textFormat: Text.PlainText
            text: NyroAppsBadge.countText
            color: Theme.onError
            font.pixelSize: Theme.type.caption
            font.weight: Font.Bold
        }
    }
}
