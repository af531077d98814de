pragma ComponentBehavior: Bound
import QtQuick
import Kalvora

// A quote placement: the words in quotation marks and who said them.
Column {
    id: root
    property NyroPlaceInfo place: NyroPlaceInfo {}

    spacing: 6

    Text {
        width: root.width
        textFormat: Text.PlainText
        text: "“" + root.place.text + "”"
        color: root.place.ink
        font.pixelSize: Theme.type.titleMedium
        font.italic: true
        wrapMode: Text.Wrap
    }
    Text {
        width: root.width
        visible: root.place.by !== ""
        textFormat: Text.PlainText
        text: "— " + root.place.by
        color: root.place.ink
        font.pixelSize: Theme.type.bodySmall
        wrapMode: Text.Wrap
    }
}
