pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Kalvora

// A chip: a rounded label that can be pressed or, with checkable, toggled.
// iconName is an optional Material icon; a checked chip shows a check mark.
AbstractButton {
    id: root
    property string iconName: ""

    leftPadding: 12
    rightPadding: 12
    topPadding: 6
    bottomPadding: 6
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: Math.max(32, implicitContentHeight + topPadding + bottomPadding)

    contentItem: Row {
        spacing: 6
        Icon {
            anchors.verticalCenter: parent.verticalCenter
            visible: root.checked || root.iconName !== ""
            name: root.checked ? "check" : root.iconName
            size: 16
            color: root.checked ? Theme.accent : Theme.muted
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: root.text
            color: root.checked ? Theme.accent : Theme.onSurface
            font.pixelSize: 13
            font.weight: 600
        }
    }
    background: Rectangle {
        radius: Math.min(Theme.chip.radius, height / 2)
        color: root.checked ? Theme.alpha(Theme.accent, 0.18) : Theme.chip.background
        border.width: 1
        border.color: root.checked ? Theme.alpha(Theme.accent, 0.5) : Theme.chip.borderColor
        opacity: root.enabled ? 1 : 0.38

        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: Theme.onSurface
            opacity: root.pressed ? 0.10 : (root.hovered ? 0.06 : 0)
        }
    }
}
