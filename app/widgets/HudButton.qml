pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Kalvora

// Button of the heads-up look. kind: "filled" (accent background),
// "outlined" (accent border) or "text" (accent text only). iconName is an
// optional Material icon shown before the text.
Button {
    id: root
    property string kind: "filled"
    property string iconName: ""
    property real textSize: Theme.type.bodyLarge

    readonly property bool filled: root.kind === "filled"
    readonly property bool outlined: root.kind === "outlined"
    readonly property color foreground: {
        if (!root.enabled)
            return Theme.alpha(Theme.onSurface, 0.38);
        if (root.filled)
            return Theme.filledButton.foreground;
        return root.outlined ? Theme.outlinedButton.foreground : Theme.textButton.foreground;
    }

    leftPadding: root.filled ? Theme.filledButton.paddingH : (root.outlined ? 18 : 12)
    rightPadding: root.leftPadding
    topPadding: root.filled ? Theme.filledButton.paddingV : 10
    bottomPadding: root.topPadding
    implicitHeight: Math.max(40, implicitContentHeight + topPadding + bottomPadding)

    readonly property bool hasIcon: root.iconName !== ""
    readonly property int iconGap: 8

    // The icon and the label, centred together in a button wider than they
    // are; the label is cut short with an ellipsis in a narrower one. (No
    // ids in here: the content item is created late, and ids would defeat
    // that.)
    contentItem: Item {
        // From the label's full width, so that a label cut short never
        // makes the button narrower.
        implicitWidth: (root.hasIcon ? 18 + root.iconGap : 0) + children[0].children[1].implicitWidth
        implicitHeight: children[0].implicitHeight

        Row {
            anchors.centerIn: parent
            spacing: root.iconGap
            Icon {
                anchors.verticalCenter: parent.verticalCenter
                visible: root.hasIcon
                name: root.iconName
                size: 18
                color: root.foreground
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, parent.parent.width - (root.hasIcon ? 18 + root.iconGap : 0))
                textFormat: Text.PlainText
                text: root.text
                color: root.foreground
                font.pixelSize: root.textSize
                font.weight: root.filled ? Theme.filledButton.weight : (root.outlined ? Theme.outlinedButton.weight : 600)
                font.letterSpacing: root.filled ? Theme.filledButton.letterSpacing : (root.outlined ? Theme.outlinedButton.letterSpacing : 0.2)
                elide: Text.ElideRight
            }
        }
    }

    background: Rectangle {
        implicitWidth: 64
        implicitHeight: 40
        radius: root.filled ? Theme.filledButton.radius : Theme.outlinedButton.radius
        color: {
            if (!root.filled)
                return "transparent";
            return root.enabled ? Theme.filledButton.background : Theme.alpha(Theme.onSurface, 0.12);
        }
        border.width: root.outlined ? 1 : 0
        border.color: root.enabled ? Theme.outlinedButton.borderColor : Theme.alpha(Theme.onSurface, 0.12)

        // Hover and press feedback as a thin layer of the text colour.
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: root.foreground
            opacity: root.pressed ? Theme.state.pressed : (root.hovered || root.visualFocus ? Theme.state.hover : 0)
        }
    }
}
