pragma ComponentBehavior: Bound
import QtQuick
import Kalvora

// A countdown placement: its title, the time left (worked out again every
// 30 seconds while shown) and its one button.
Column {
    id: root
    property NyroPlaceInfo place: NyroPlaceInfo {}

    spacing: 6

    NyroCountdown {
        id: clock
        until: root.place.until
        after: root.place.after
        active: root.visible
    }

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
        objectName: "nyro-place-countdown-" + root.place.placeId
        width: root.width
        textFormat: Text.PlainText
        text: clock.text
        color: root.place.ink
        font.pixelSize: Theme.type.headlineSmall
        font.weight: Font.ExtraBold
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
