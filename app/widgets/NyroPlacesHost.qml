pragma ComponentBehavior: Bound
import QtQuick
import Kalvora

// The outermost layer of the window: the announcement strips above and
// below the application (each at most 30% of the height, scrolling inside
// when longer), and the first pop-up over everything on a dark scrim. The
// application in between takes whatever height the strips leave.
Item {
    id: root

    default property alias content: body.data

    Component.onCompleted: NyroPlaces.start()

    Rectangle {
        id: topStrip
        objectName: "nyro-places-top"
        visible: NyroPlaces.top.count > 0
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        height: topStrip.visible ? Math.min(topColumn.implicitHeight, root.height * 0.3) : 0
        z: 1
        color: Theme.surface

        Flickable {
            anchors.fill: parent
            contentHeight: topColumn.implicitHeight
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            Column {
                id: topColumn
                width: topStrip.width
                Repeater {
                    model: NyroPlaces.top
                    delegate: NyroPlace {
                        width: topColumn.width
                    }
                }
            }
        }
        // Raised: a shadow along its lower edge.
        Rectangle {
            anchors.top: parent.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            height: 3
            gradient: Gradient {
                GradientStop {
                    position: 0
                    color: Qt.rgba(0, 0, 0, 0.28)
                }
                GradientStop {
                    position: 1
                    color: "transparent"
                }
            }
        }
    }

    Item {
        id: body
        objectName: "nyro-places-body"
        anchors.top: topStrip.bottom
        anchors.bottom: bottomStrip.top
        anchors.left: parent.left
        anchors.right: parent.right
    }

    Rectangle {
        id: bottomStrip
        objectName: "nyro-places-bottom"
        visible: NyroPlaces.bottom.count > 0
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        height: bottomStrip.visible ? Math.min(bottomColumn.implicitHeight, root.height * 0.3) : 0
        z: 1
        color: Theme.surface

        Rectangle {
            anchors.bottom: parent.top
            anchors.left: parent.left
            anchors.right: parent.right
            height: 3
            gradient: Gradient {
                GradientStop {
                    position: 0
                    color: "transparent"
                }
                GradientStop {
                    position: 1
                    color: Qt.rgba(0, 0, 0, 0.28)
                }
            }
        }
        Flickable {
            anchors.fill: parent
            contentHeight: bottomColumn.implicitHeight
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            Column {
                id: bottomColumn
                width: bottomStrip.width
                Repeater {
                    model: NyroPlaces.bottom
                    delegate: NyroPlace {
                        width: bottomColumn.width
                    }
                }
            }
        }
    }

    // The first visible pop-up. The scrim takes every click but closes
    // nothing: only the placement's close button does.
    Rectangle {
        id: scrim
        objectName: "nyro-places-popup"
        visible: NyroPlaces.popup.count > 0
        anchors.fill: parent
        z: 2
        color: Qt.rgba(0, 0, 0, 0.54)

        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
            hoverEnabled: true
            onWheel: wheel => wheel.accepted = true
        }

        Rectangle {
            id: card
            anchors.centerIn: parent
            width: Math.min(520, scrim.width - 36)
            height: Math.min(popupColumn.implicitHeight, scrim.height - 36)
            radius: 16
            clip: true
            color: Theme.surface

            Flickable {
                anchors.fill: parent
                contentHeight: popupColumn.implicitHeight
                boundsBehavior: Flickable.StopAtBounds
                Column {
                    id: popupColumn
                    width: card.width
                    Repeater {
                        model: NyroPlaces.popup
                        delegate: NyroPlace {
                            width: popupColumn.width
                            compact: false
                        }
                    }
                }
            }
        }
    }
}
