pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Kalvora

// Bottom navigation bar: equal entries with icon over label, the current one
// marked by a pill behind its icon. model is a list of {label, icon};
// choosing an entry emits selected(index) and the owner sets currentIndex.
Rectangle {
    id: root
    required property var model
    property int currentIndex: 0
    signal selected(int index)

    implicitHeight: 80
    color: Theme.navBar.background

    Row {
        anchors.fill: parent

        Repeater {
            model: root.model

            T.AbstractButton {
                id: entry
                required property var modelData
                required property int index
                readonly property bool current: entry.index === root.currentIndex

                objectName: "barEntry" + entry.index
                width: root.width / Math.max(1, root.model.length)
                height: root.height
                onClicked: root.selected(entry.index)
                Accessible.name: entry.modelData.label

                contentItem: Item {}
                background: Item {
                    Rectangle {
                        anchors.horizontalCenter: parent.horizontalCenter
                        y: 12
                        width: 64
                        height: 32
                        radius: 16
                        color: entry.current ? Theme.navBar.indicator : (entry.hovered ? Theme.alpha(Theme.onSurface, 0.06) : "transparent")

                        Icon {
                            anchors.centerIn: parent
                            name: entry.modelData.icon
                            color: entry.current ? Theme.navBar.iconSelectedColor : Theme.navBar.iconColor
                        }
                    }
                    Text {
                        anchors.horizontalCenter: parent.horizontalCenter
                        y: 12 + 32 + 4
                        width: parent.width - 4
                        horizontalAlignment: Text.AlignHCenter
                        text: entry.modelData.label
                        elide: Text.ElideRight
                        color: entry.current ? Theme.navBar.labelSelectedColor : Theme.navBar.labelColor
                        font.pixelSize: Math.round(Theme.navBar.labelSize)
                        font.weight: entry.current ? Theme.navBar.labelSelectedWeight : Theme.navBar.labelWeight
                        font.letterSpacing: 0
                    }
                }
            }
        }
    }
}
