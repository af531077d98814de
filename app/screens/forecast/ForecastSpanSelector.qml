pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Kalvora

// The forecast span selector: the segmented pill of the heads-up look with
// three segments (month, year, 50 years), each with its own icon and no
// check mark on the chosen one. model is a list of three {label, icon};
// choosing a segment emits selected(index). The segments are declared, not
// repeated, so that tools can find them by name.
Rectangle {
    id: root
    required property var model
    property int currentIndex: 0
    signal selected(int index)

    readonly property real segmentWidth: Math.max(first.implicitWidth, second.implicitWidth, third.implicitWidth)

    component Segment: AbstractButton {
        id: segment
        required property int index
        required property var entry
        required property bool current
        readonly property color foreground: segment.current ? Theme.segmented.selectedForeground : Theme.segmented.foreground

        objectName: "spanSegment" + segment.index
        leftPadding: 14
        rightPadding: 14

        contentItem: Row {
            spacing: 6
            Icon {
                anchors.verticalCenter: parent.verticalCenter
                name: segment.entry ? segment.entry.icon : ""
                size: 18
                color: segment.foreground
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: segment.entry ? segment.entry.label : ""
                color: segment.foreground
                font.pixelSize: 14
                font.weight: segment.current ? 700 : 500
            }
        }
        background: Rectangle {
            color: segment.current ? Theme.segmented.selectedBackground : (segment.hovered ? Theme.alpha(Theme.onSurface, 0.06) : "transparent")

            Rectangle {
                visible: segment.index > 0
                width: 1
                height: parent.height
                color: Theme.segmented.borderColor
            }
        }
    }

    implicitWidth: 3 * root.segmentWidth
    implicitHeight: 40
    radius: height / 2
    color: "transparent"
    border.width: 1
    border.color: Theme.segmented.borderColor
    clip: true

    Row {
        anchors.fill: parent

        Segment {
            id: first
            index: 0
            entry: root.model[0]
            current: root.currentIndex === 0
            width: root.width / 3
            height: root.height
            onClicked: root.selected(0)
        }
        Segment {
            id: second
            index: 1
            entry: root.model[1]
            current: root.currentIndex === 1
            width: root.width / 3
            height: root.height
            onClicked: root.selected(1)
        }
        Segment {
            id: third
            index: 2
            entry: root.model[2]
            current: root.currentIndex === 2
            width: root.width / 3
            height: root.height
            onClicked: root.selected(2)
        }
    }
}
