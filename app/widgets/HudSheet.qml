pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Kalvora

// Bottom sheet: a modal pop-up along the bottom edge of the window, at most
// 640 pixels wide, with rounded top corners and a drag handle. A dialog to
// screen readers, named by its title (which it does not draw itself).
T.Dialog {
    id: root

    // How far the sheet stands below its resting place: animated when it
    // opens and closes, and followed while it is dragged. Its place stays
    // bound to its height, so a sheet whose content is laid out after it
    // opened still stands on the bottom edge.
    property real offset: 0

    parent: T.Overlay.overlay
    modal: true
    width: Math.min(parent ? parent.width : 640, 640)
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? parent.height - height + offset : 0
    topPadding: 28
    leftPadding: 20
    rightPadding: 20
    bottomPadding: 20

    // The rounded box reaches past the bottom edge, so only its top corners show.
    background: Item {
        clip: true

        Rectangle {
            width: parent.width
            height: parent.height + Theme.sheet.radius + 2
            radius: Theme.sheet.radius
            color: Theme.sheet.background
            border.width: 1
            border.color: Theme.sheet.borderColor
        }
        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            y: 12
            width: 32
            height: 4
            radius: 2
            color: Theme.alpha(Theme.muted, 0.6)
        }
    }
    T.Overlay.modal: Rectangle {
        color: Theme.alpha("#000000", 0.55)
    }
    enter: Transition {
        NumberAnimation {
            property: "offset"
            from: root.height
            to: 0
            duration: 200
            easing.type: Easing.OutCubic
        }
    }
    exit: Transition {
        NumberAnimation {
            property: "offset"
            to: root.height
            duration: 150
        }
    }
}
