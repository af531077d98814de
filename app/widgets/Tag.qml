pragma ComponentBehavior: Bound
import QtQuick
import Kalvora

// A small pill-shaped label in one colour.
Item {
    id: root
    required property string text
    required property color color

    implicitWidth: label.implicitWidth + 16
    implicitHeight: label.implicitHeight + 6

    Rectangle {
        anchors.fill: parent
        radius: Math.min(20, height / 2)
        color: Theme.alpha(root.color, 0.14)
        border.width: 1
        border.color: Theme.alpha(root.color, 0.5)
    }
    SpokenText {
        id: label
        anchors.centerIn: parent
        textFormat: Text.PlainText
        text: root.text
        color: root.color
        font.pixelSize: Theme.type.bodySmall
        font.weight: 700
    }
}
