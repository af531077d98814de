pragma ComponentBehavior: Bound
import QtQuick
import Kalvora

// The zoom layer over every page: Ctrl and the mouse wheel, or a pinch,
// enlarge the pages up to four times (the wheel alone keeps scrolling the
// page under it); while enlarged, dragging pans and the badge in the top
// right corner shows the zoom and returns to 100% when clicked.
Item {
    id: root

    default property alias content: inner.data
    // Where the zoomed pages go.
    readonly property Item contentItem: inner
    readonly property NyroZoomState zoomState: zoom

    NyroZoomState {
        id: zoom
        viewportWidth: root.width
        viewportHeight: root.height
    }

    Item {
        id: viewer
        objectName: "nyro-zoom"
        anchors.fill: parent
        clip: true

        Item {
            id: inner
            width: viewer.width
            height: viewer.height
            transform: [
                Scale {
                    xScale: zoom.viewScale
                    yScale: zoom.viewScale
                },
                Translate {
                    x: zoom.offsetX
                    y: zoom.offsetY
                }
            ]
        }
    }

    // Over the pages, so that it sees the wheel before a page scrolls; it
    // takes only what zooms or pans and lets everything else through.
    Item {
        id: gestures
        anchors.fill: parent

        WheelHandler {
            acceptedModifiers: Qt.ControlModifier
            target: null
            onWheel: event => zoom.zoomAt(Math.pow(1.0015, event.angleDelta.y), point.position.x, point.position.y)
        }
        PinchHandler {
            id: pinch
            target: null
            property real last: 1
            onActiveChanged: pinch.last = 1
            onActiveScaleChanged: {
                zoom.zoomAt(pinch.activeScale / pinch.last, pinch.centroid.position.x, pinch.centroid.position.y);
                pinch.last = pinch.activeScale;
            }
        }
        DragHandler {
            id: pan
            target: null
            enabled: zoom.zoomed
            grabPermissions: PointerHandler.CanTakeOverFromAnything
            property point last
            onActiveChanged: pan.last = pan.centroid.position
            onCentroidChanged: {
                if (!pan.active)
                    return;
                zoom.panBy(pan.centroid.position.x - pan.last.x, pan.centroid.position.y - pan.last.y);
                pan.last = pan.centroid.position;
            }
        }
    }

    Rectangle {
        id: badge
        objectName: "nyro-zoom-reset"
        visible: zoom.zoomed
        anchors.top: parent.top
        anchors.topMargin: 6
        anchors.right: parent.right
        anchors.rightMargin: 10
        width: badgeRow.implicitWidth + 24
        height: badgeRow.implicitHeight + 12
        radius: height / 2
        color: Qt.rgba(0, 0, 0, 0.72)
        Accessible.role: Accessible.Button
        Accessible.name: badgeText.text

        // Raised: a soft shadow under the pill.
        Rectangle {
            z: -1
            anchors.fill: parent
            anchors.topMargin: 3
            anchors.bottomMargin: -3
            radius: parent.radius
            color: Qt.rgba(0, 0, 0, 0.25)
        }
        Row {
            id: badgeRow
            anchors.centerIn: parent
            spacing: 6
            LayoutMirroring.enabled: false
            Icon {
                anchors.verticalCenter: parent.verticalCenter
                name: "zoom_in"
                size: 18
                color: "white"
            }
            Text {
                id: badgeText
                objectName: "nyro-zoom-text"
                anchors.verticalCenter: parent.verticalCenter
                textFormat: Text.PlainText
                text: zoom.badgeText
                color: "white"
                font.pixelSize: Theme.type.bodyMedium
                font.weight: Font.DemiBold
            }
        }
        TapHandler {
            onTapped: zoom.reset()
        }
        HoverHandler {
            cursorShape: Qt.PointingHandCursor
        }
    }
}
