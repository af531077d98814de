pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Kalvora

// Navigation rail on the left: one entry per destination, icon over label,
// labels always shown, the current entry marked by a pill behind its icon.
// model is a list of {label, icon}; choosing an entry emits selected(index)
// and the owner sets currentIndex.
Rectangle {
    id: root
    required property var model
    property int currentIndex: 0
    signal selected(int index)

    implicitWidth: 80
    color: Theme.navRail.background

    Column {
        y: 8
        width: root.width
        spacing: 12

        Repeater {
            model: root.model

            T.AbstractButton {
                id: entry
                required property var modelData
                required property int index
                readonly property bool current: entry.index === root.currentIndex

                objectName: "railEntry" + entry.index
                width: root.width
                height: 64
                onClicked: root.selected(entry.index)
                Accessible.name: entry.modelData.label

                contentItem: Item {}
                background: Item {
                    Rectangle {
                        anchors.horizontalCenter: parent.horizontalCenter
                        y: 4
                        width: 56
                        height: 32
                        radius: 16
                        color: entry.current ? Theme.navRail.indicator : (entry.hovered ? Theme.alpha(Theme.onSurface, 0.06) : "transparent")

                        Icon {
                            anchors.centerIn: parent
                            name: entry.modelData.icon
                            color: entry.current ? Theme.navRail.iconSelectedColor : Theme.navRail.iconColor
                        }
                    }
                    Text {
                        anchors.horizontalCenter: parent.horizontalCenter
                        y: 4 + 32 + 4
                        width: parent.width - 4
                        horizontalAlignment: Text.AlignHCenter
                        text: entry.modelData.label
                        elide: Text.ElideRight
                        color: entry.current ? Theme.navRail.labelSelectedColor : Theme.navRail.labelColor
                        font.pixelSize: Math.round(Theme.navRail.labelSize)
                        font.weight: entry.current ? Theme.navRail.labelSelectedWeight : 500
                        font.letterSpacing: entry.current ? Theme.navRail.labelSelectedSpacing : Theme.navRail.labelSpacing
                    }
                }
            }
        }
    }
}
