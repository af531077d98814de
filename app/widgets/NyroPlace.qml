pragma ComponentBehavior: Bound
import QtQuick
import Kalvora

// One placement: a full-width box, on its gradient when it has one, with
// the lines of its type on the left and its close button on the right.
// Compact in the strips, full in the pop-up.
Item {
    id: root

    required property string placeId
    required property string type
    required property bool hasGradient
    required property color startColor
    required property color endColor
    required property color textColor
    required property string title
    required property string text
    required property string label
    required property string url
    required property string src
    required property string alt
    required property string link
    required property string caption
    required property string until
    required property string after
    required property string by
    required property NyroPlaceEntryModel entries
    property bool compact: true

    readonly property NyroPlaceInfo info: NyroPlaceInfo {
        placeId: root.placeId
        type: root.type
        hasGradient: root.hasGradient
        textColor: root.textColor
        title: root.title
        text: root.text
        label: root.label
        url: root.url
        src: root.src
        alt: root.alt
        link: root.link
        caption: root.caption
        until: root.until
        after: root.after
        by: root.by
        entries: root.entries
        compact: root.compact
    }
    readonly property real topPadding: root.compact ? 8 : 18
    readonly property real bottomPadding: root.compact ? 8 : 14

    objectName: "nyro-place-" + root.placeId
    implicitHeight: Math.max(lines.implicitHeight, closeButton.height) + root.topPadding + root.bottomPadding

    Rectangle {
        anchors.fill: parent
        visible: root.hasGradient
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop {
                position: 0
                color: root.startColor
            }
            GradientStop {
                position: 1
                color: root.endColor
            }
        }
    }

    Loader {
        id: lines
        x: 14
        y: root.topPadding
        width: root.width - 14 - 4 - closeButton.width - 4
        source: {
            switch (root.type) {
            case "image":
                return "NyroPlaceImage.qml";
            case "video":
                return "NyroPlaceVideo.qml";
            case "countdown":
                return "NyroPlaceCountdown.qml";
            case "buttons":
                return "NyroPlaceButtons.qml";
            case "cards":
            case "slider":
                return "NyroPlaceCards.qml";
            case "quote":
                return "NyroPlaceQuote.qml";
            default:
                return "NyroPlaceText.qml";
            }
        }
    }
    Binding {
        target: lines.item
        property: "place"
        value: root.info
    }

    IconButton {
        id: closeButton
        objectName: "nyro-place-close-" + root.placeId
        anchors.right: parent.right
        anchors.rightMargin: 4
        y: root.topPadding - 4
        iconName: "close"
        tip: Tr.rt("Close")
        iconColor: root.info.ink
        onActivated: NyroPlaces.close(root.placeId)
    }
}
