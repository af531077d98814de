pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Kalvora

// One destination of the navigation rail or the bottom bar: the icon in a
// pill over the label, the pill filled while the entry is current. A
// delegate of a tab model (roles label and iconName); the rail and the bar
// set where the pill sits, how wide it is and their colours.
// A tab to screen readers, checked and selected while current.
T.TabButton {
    id: root
    required property int index
    required property string label
    required property string iconName
    property bool current: false

    // The pill, from the top of the entry.
    property real pillTop: 4
    property real pillWidth: 56

    property color indicatorColor
    property color iconColor
    property color iconSelectedColor
    property color labelColor
    property color labelSelectedColor
    property real labelSize
    property int labelWeight
    property int labelSelectedWeight
    property real labelSpacing: 0
    property real labelSelectedSpacing: 0

    // Follows current only: a click asks the owner, who sets current.
    checkable: false
    checked: root.current
    Accessible.name: root.label
    Accessible.selectable: true
    Accessible.selected: root.current
    implicitHeight: root.pillTop + 32 + 4 + label.implicitHeight + 4

    contentItem: Item {}
    background: Item {
        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            y: root.pillTop
            width: root.pillWidth
            height: 32
            radius: 16
            color: root.current ? root.indicatorColor : (root.hovered ? Theme.alpha(Theme.onSurface, Theme.state.hoverSubtle) : "transparent")

            Icon {
                anchors.centerIn: parent
                name: root.iconName
                color: root.current ? root.iconSelectedColor : root.iconColor
            }
        }
    }

    // The label wraps or shrinks rather than being cut; the entry grows
    // with it.
    FitLabel {
        id: label
        x: 2
        y: root.pillTop + 32 + 4
        width: root.width - 4
        horizontalAlignment: Text.AlignHCenter
        text: root.label
        color: root.current ? root.labelSelectedColor : root.labelColor
        size: Math.round(root.labelSize)
        weight: root.current ? root.labelSelectedWeight : root.labelWeight
        spacing: root.current ? root.labelSelectedSpacing : root.labelSpacing
        fitWeight: Math.max(root.labelWeight, root.labelSelectedWeight)
        fitSpacing: Math.max(root.labelSpacing, root.labelSelectedSpacing)
        // The entry itself carries the name.
        Accessible.ignored: true
    }
}
