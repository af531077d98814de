pragma ComponentBehavior: Bound
import QtQuick
import Kalvora

// An image placement: the picture (110 pixels high in a strip, its own
// height in the pop-up; nothing when it cannot be loaded), which opens its
// link when tapped, then its caption.
Column {
    id: root
    property NyroPlaceInfo place: NyroPlaceInfo {}

    spacing: 6

    Image {
        id: picture
        objectName: "nyro-place-image-" + root.place.placeId
        readonly property bool shown: picture.status === Image.Ready
        visible: root.place.src !== "" && picture.shown
        source: root.place.src
        asynchronous: true
        fillMode: Image.PreserveAspectFit
        horizontalAlignment: Image.AlignLeft
        width: root.width
        height: !picture.shown ? 0 : root.place.compact ? 110 : Math.min(picture.implicitHeight, picture.implicitHeight * root.width / Math.max(1, picture.implicitWidth))
        Accessible.role: Accessible.Graphic
        Accessible.name: root.place.alt
        Accessible.description: root.place.alt

        TapHandler {
            enabled: root.place.link !== ""
            onTapped: NyroPlaces.open(root.place.link)
        }
        HoverHandler {
            enabled: root.place.link !== ""
            cursorShape: Qt.PointingHandCursor
        }
    }
    Text {
        width: root.width
        visible: root.place.caption !== ""
        textFormat: Text.PlainText
        text: root.place.caption
        color: root.place.ink
        font.pixelSize: Theme.type.bodySmall
        wrapMode: Text.Wrap
    }
}
