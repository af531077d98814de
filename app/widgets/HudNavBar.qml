pragma ComponentBehavior: Bound
import QtQuick
import Kalvora

// Bottom navigation bar: equal entries with icon over label, the current one
// marked by a pill behind its icon. model has the roles label and iconName;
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
            id: entries
            model: root.model

            HudNavEntry {
                id: entry
                objectName: "barEntry" + entry.index
                width: root.width / Math.max(1, entries.count)
                height: root.height
                current: entry.index === root.currentIndex
                onClicked: root.selected(entry.index)

                pillTop: 12
                pillWidth: 64
                indicatorColor: Theme.navBar.indicator
                iconColor: Theme.navBar.iconColor
                iconSelectedColor: Theme.navBar.iconSelectedColor
                labelColor: Theme.navBar.labelColor
                labelSelectedColor: Theme.navBar.labelSelectedColor
                labelSize: Theme.navBar.labelSize
                labelWeight: Theme.navBar.labelWeight
                labelSelectedWeight: Theme.navBar.labelSelectedWeight
            }
        }
    }
}
