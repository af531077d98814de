pragma ComponentBehavior: Bound
import QtQuick
import Kalvora

// A cards or slider placement: its title, then a row of cards that scrolls
// sideways, each with its picture (or its icon and text) and its title; a
// card opens its address when tapped.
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
    ListView {
        id: row
        width: root.width
        height: root.place.compact ? 120 : 190
        orientation: ListView.Horizontal
        spacing: 10
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: root.place.entries
        delegate: Rectangle {
            id: card
            required property int index
            required property string img
            required property string icon
            required property string title
            required property string text
            required property string url

            objectName: "nyro-place-card-" + root.place.placeId + "-" + card.index
            width: 190
            height: row.height
            radius: 12
            clip: true
            color: root.place.hasGradient ? Qt.rgba(1, 1, 1, 0.14) : Theme.surfaceContainerHighest
            border.width: 1
            border.color: Theme.alpha(root.place.ink, 0.18)

            Image {
                id: picture
                visible: card.img !== "" && picture.status === Image.Ready
                width: card.width
                height: card.height * 0.58
                source: card.img
                asynchronous: true
                fillMode: Image.PreserveAspectCrop
            }
            Column {
                x: 10
                y: card.img !== "" ? picture.height + 6 : 8
                width: card.width - 20
                spacing: 4
                Text {
                    visible: card.img === "" && card.icon !== ""
                    textFormat: Text.PlainText
                    text: card.icon
                    font.pixelSize: Theme.type.displaySmall
                }
                Text {
                    width: parent.width
                    textFormat: Text.PlainText
                    text: card.title
                    color: root.place.ink
                    font.pixelSize: Theme.type.titleSmall
                    font.weight: Font.DemiBold
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                }
                Text {
                    width: parent.width
                    visible: card.img === "" && card.text !== ""
                    textFormat: Text.PlainText
                    text: card.text
                    color: root.place.ink
                    font.pixelSize: Theme.type.bodySmall
                    wrapMode: Text.Wrap
                    maximumLineCount: 3
                    elide: Text.ElideRight
                }
            }
            TapHandler {
                enabled: card.url !== ""
                onTapped: NyroPlaces.open(card.url)
            }
            HoverHandler {
                enabled: card.url !== ""
                cursorShape: Qt.PointingHandCursor
            }
        }
    }
}
