pragma ComponentBehavior: Bound
import QtQuick
import Kalvora

// Centred placeholder for an empty list: a glowing icon over a short text.
Item {
    id: root
    required property string icon
    required property string text

    implicitWidth: column.implicitWidth
    implicitHeight: column.implicitHeight + 56

    Column {
        id: column
        y: 28
        width: root.width
        spacing: 10

        GlowText {
            objectName: "emptyIcon"
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.icon
            fontFamily: "Material Icons"
            pixelSize: 40
            weight: 400
            letterSpacing: 0
            color: Theme.alpha("#FB7185", 0.7)
            glowColor: Theme.alpha("#FB7185", 0.6)
            glowBlur: 16
        }
        SpokenText {
            objectName: "emptyText"
            width: column.width
            textFormat: Text.PlainText
            text: root.text
            color: Theme.muted.valid ? Theme.muted : Theme.onSurface
            font.pixelSize: Theme.type.bodyLarge
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
    }
}
