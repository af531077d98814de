pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Kalvora

// A button of a placement: filled (white with near-black text on a
// gradient) or, for a ghost button, outlined in the placement's text
// colour. Disabled without an address; opens its address otherwise.
Button {
    id: root

    required property string url
    property bool ghost: false
    property bool overGradient: false
    property color ink: Theme.onSurface
    property string iconName: ""

    readonly property color foreground: {
        if (!root.enabled)
            return Theme.alpha(root.overGradient ? root.ink : Theme.onSurface, 0.45);
        if (root.ghost)
            return root.overGradient ? root.ink : Theme.outlinedButton.foreground;
        return root.overGradient ? "#111111" : Theme.filledButton.foreground;
    }

    enabled: root.url !== ""
    // Not a Tab stop while it has no address; say why, since the toolkit
    // still tells screen readers that it can be used.
    Accessible.description: root.enabled ? "" : Tr.t("Not available yet")
    leftPadding: 16
    rightPadding: 16
    topPadding: 8
    bottomPadding: 8
    onClicked: NyroPlaces.open(root.url)

    contentItem: Row {
        spacing: 6
        Icon {
            anchors.verticalCenter: parent.verticalCenter
            visible: root.iconName !== ""
            name: root.iconName
            size: 18
            color: root.foreground
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            textFormat: Text.PlainText
            text: root.text
            color: root.foreground
            font.pixelSize: Theme.type.bodyLarge
            font.weight: Font.DemiBold
            elide: Text.ElideRight
        }
    }
    background: Rectangle {
        implicitWidth: 64
        implicitHeight: 38
        radius: height / 2
        color: {
            if (root.ghost)
                return "transparent";
            if (!root.enabled)
                return Theme.alpha(root.overGradient ? "#FFFFFF" : Theme.onSurface, 0.18);
            return root.overGradient ? "#FFFFFF" : Theme.filledButton.background;
        }
        border.width: root.ghost ? 1 : 0
        border.color: root.foreground

        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: root.foreground
            opacity: root.pressed ? Theme.state.pressed : (root.hovered ? Theme.state.hover : 0)
        }
    }
}
