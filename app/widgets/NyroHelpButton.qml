pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Kalvora

// The help button of the application bar: opens the help page.
T.ToolButton {
    id: root

    objectName: "nyro-help-button"
    implicitWidth: 40
    implicitHeight: 40
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    onClicked: Pages.open(Qt.resolvedUrl("NyroHelpPage.qml"), {})

    T.ToolTip.visible: root.hovered
    T.ToolTip.delay: 600
    T.ToolTip.text: Tr.rt("Help & support")
    Accessible.role: Accessible.Button
    Accessible.name: Tr.rt("Help & support")

    contentItem: Text {
        textFormat: Text.PlainText
        text: "🛟"
        font.pixelSize: Theme.type.headlineMedium
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
    background: Rectangle {
        radius: width / 2
        color: Theme.onSurface
        opacity: root.pressed ? Theme.state.pressed : (root.hovered ? Theme.state.hover : 0)
        border.width: root.visualFocus ? 2 : 0
        border.color: Theme.accent
    }
}
