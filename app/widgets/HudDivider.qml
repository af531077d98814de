pragma ComponentBehavior: Bound
import QtQuick
import Kalvora

// A thin line in the outline colour, across (default) or, with vertical, down.
Rectangle {
    id: root
    property bool vertical: false

    implicitWidth: root.vertical ? Theme.divider.thickness : 1
    implicitHeight: root.vertical ? 1 : Theme.divider.thickness
    color: Theme.divider.color
}
