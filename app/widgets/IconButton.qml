pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Kalvora

// A round icon button with a tooltip that also names it for screen readers;
// Enter and Space activate it.
T.ToolButton {
    id: root

    required property string iconName
    required property string tip
    property color iconColor: Theme.onSurface

    signal activated()

    implicitWidth: 40
    implicitHeight: 40
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    onClicked: root.activated()
    Keys.onReturnPressed: root.activated()
    Keys.onEnterPressed: root.activated()

    T.ToolTip.visible: root.hovered && root.tip !== ""
    T.ToolTip.delay: 600
    T.ToolTip.text: root.tip
    Accessible.role: Accessible.Button
    Accessible.name: root.tip

    contentItem: Icon {
        name: root.iconName
        size: 22
        color: root.enabled ? root.iconColor : Theme.alpha(root.iconColor, 0.38)
    }
    background: Rectangle {
        radius: width / 2
        color: Theme.onSurface
        opacity: root.pressed ? Theme.state.pressed : (root.hovered ? Theme.state.hover : 0)
        border.width: root.visualFocus ? 2 : 0
        border.color: Theme.accent
    }
}
