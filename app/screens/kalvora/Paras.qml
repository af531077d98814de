pragma ComponentBehavior: Bound
import QtQuick
import Kalvora

// The written reading, one paragraph per item.
Column {
    id: root
    required property var paras

    spacing: 10

    Repeater {
        model: root.paras

        SpokenText {
            required property string modelData
            objectName: "para"
            width: root.width
            textFormat: Text.PlainText
            text: modelData
            color: Theme.onSurface
            font.pixelSize: Theme.type.titleSmall
            lineHeight: 1.45
            wrapMode: Text.Wrap
        }
    }
}
