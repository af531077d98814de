pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Kalvora

// Segmented selector: a row of equal segments in one pill, each as wide as
// the widest label in the bolder weight of the chosen segment, so that the
// pill keeps its size whichever is chosen. The fill of an end segment
// follows the pill's rounded end. model is a list model with a label role and an iconName role
// ("" for none); choosing a segment emits selected(index) and the owner
// sets currentIndex. The chosen segment shows a check mark in place of its
// icon unless checkMark is false.
Rectangle {
    id: root
    // A list model with label and iconName roles.
    required property var model
    property int currentIndex: 0
    property bool checkMark: true
    // Each segment is named segmentName + its index, for tools and tests.
    property string segmentName: "segment"
    signal selected(int index)

    readonly property int count: segments.count
    readonly property real segmentWidth: {
        let widest = 0;
        for (let i = 0; i < segments.count; ++i) {
            const segment = segments.itemAt(i);
            if (segment)
                widest = Math.max(widest, segment.fullWidth);
        }
        return widest;
    }

    implicitWidth: Math.max(1, root.count) * root.segmentWidth
    implicitHeight: 40
    radius: height / 2
    color: "transparent"
    border.width: 1
    border.color: Theme.segmented.borderColor
    clip: true

    Row {
        anchors.fill: parent

        Repeater {
            id: segments
            model: root.model

            AbstractButton {
                id: segment
                required property string label
                required property string iconName
                required property int index
                readonly property bool current: segment.index === root.currentIndex
                readonly property color foreground: segment.current ? Theme.segmented.selectedForeground : Theme.segmented.foreground
                readonly property bool showsCheck: segment.current && root.checkMark
                readonly property bool hasIcon: root.checkMark || segment.iconName !== ""
                // The segment's width with its label in either weight and
                // room for the icon or the check mark.
                readonly property real fullWidth: segment.leftPadding + segment.rightPadding
                                                  + (segment.hasIcon ? 18 + 6 : 0)
                                                  + Math.max(plainLabel.implicitWidth, boldLabel.implicitWidth)
                readonly property color fill: segment.current ? Theme.segmented.selectedBackground : (segment.hovered ? Theme.alpha(Theme.onSurface, Theme.state.hoverSubtle) : "transparent")

                objectName: root.segmentName + segment.index
                width: root.width / Math.max(1, root.count)
                height: root.height
                leftPadding: 14
                rightPadding: 14
                onClicked: root.selected(segment.index)
                // The label is drawn, not the button's text: name it, and
                // tell which segment is chosen (checked follows current
                // only; a click asks the owner).
                checkable: false
                checked: segment.current
                Accessible.name: segment.label
                Accessible.selectable: true
                Accessible.selected: segment.current

                Text {
                    id: plainLabel
                    visible: false
                    textFormat: Text.PlainText
                    text: segment.label
                    font.pixelSize: Theme.type.bodyLarge
                    font.weight: 500
                }
                Text {
                    id: boldLabel
                    visible: false
                    textFormat: Text.PlainText
                    text: segment.label
                    font.pixelSize: Theme.type.bodyLarge
                    font.weight: 700
                }

                contentItem: Row {
                    spacing: 6
                    Icon {
                        anchors.verticalCenter: parent.verticalCenter
                        visible: segment.showsCheck || segment.iconName !== ""
                        name: segment.showsCheck ? "check" : segment.iconName
                        size: 18
                        color: segment.foreground
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        textFormat: Text.PlainText
                        text: segment.label
                        color: segment.foreground
                        font.pixelSize: Theme.type.bodyLarge
                        font.weight: segment.current ? 700 : 500
                    }
                }
                // The fill inside the border; at either end of the pill a
                // half disc, so nothing shows past the rounded end.
                background: Item {
                    readonly property real inset: root.border.width
                    readonly property real round: Math.max(0, root.height / 2 - inset)
                    readonly property bool first: segment.index === 0
                    readonly property bool last: segment.index === root.count - 1

                    Item {
                        visible: parent.first
                        x: parent.inset
                        y: parent.inset
                        width: parent.round
                        height: parent.height - 2 * parent.inset
                        clip: true

                        Rectangle {
                            width: 2 * parent.width
                            height: parent.height
                            radius: parent.width
                            color: segment.fill
                        }
                    }
                    Rectangle {
                        x: parent.first ? parent.inset + parent.round : 0
                        y: parent.inset
                        width: Math.max(0, parent.width - x - (parent.last ? parent.inset + parent.round : 0))
                        height: parent.height - 2 * parent.inset
                        color: segment.fill
                    }
                    Item {
                        visible: parent.last
                        x: parent.width - parent.inset - parent.round
                        y: parent.inset
                        width: parent.round
                        height: parent.height - 2 * parent.inset
                        clip: true

                        Rectangle {
                            x: -parent.width
                            width: 2 * parent.width
                            height: parent.height
                            radius: parent.width
                            color: segment.fill
                        }
                    }

                    Rectangle {
                        visible: segment.index > 0
                        width: 1
                        height: parent.height
                        color: Theme.segmented.borderColor
                    }
                }
            }
        }
    }
}
