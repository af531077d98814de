pragma ComponentBehavior: Bound
import QtQuick
import Kalvora

// A plain placement: its title, its text and its one button.
Column {
    id: root
    property NyroPlaceInfo place: NyroPlaceInfo {}

    spacing: 6

    Text {
        width: root.width
        visible: root.place.title !== ""
        textFormat: Text.PlainText
        text: root.place.title
        color: root.place.ink
        font.pixelSize: Theme.type.titleMedium
        font.weight: Font.Bold
        wrapMode: Text.Wrap
    }
    Text {
        width: root.width
        visible: root.place.text !== ""
        textFormat: Text.PlainText
        text: root.place.text
        color: root.place.ink
        font.pixelSize: Theme.type.bodyMedium
        wrapMode: Text.Wrap
    }
    NyroPlaceButton {
        visible: root.place.label !== ""
        text: root.place.label
        url: root.place.url
        overGradient: root.place.hasGradient
        ink: root.place.ink
    }
}
