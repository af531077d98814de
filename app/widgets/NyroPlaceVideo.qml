pragma ComponentBehavior: Bound
import QtQuick
import Kalvora

// A video placement: one play button that opens the video's address.
Column {
    id: root
    property NyroPlaceInfo place: NyroPlaceInfo {}

    spacing: 6

    NyroPlaceButton {
        objectName: "nyro-place-video-" + root.place.placeId
        iconName: "play_arrow"
        text: root.place.title !== "" ? root.place.title : "▶"
        url: root.place.url
        overGradient: root.place.hasGradient
        ink: root.place.ink
    }
}
