pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Kalvora

// Segmented selector: a row of equal segments in one pill. model is a list
// of {label, icon} (icon optional); choosing a segment emits selected(index)
// and the owner sets currentIndex.
Rectangle {
    id: root
    required property var model
    property int currentIndex: 0
    signal selected(int index)

    readonly property int count: root.model ? root.model.length : 0
    property real segmentWidth: 0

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
            model: root.model

            AbstractButton {
                id: segment
                required property var modelData
                required property int index
                readonly property bool current: segment.index === root.currentIndex
                readonly property color foreground: segment.current ? Theme.segmented.selectedForeground : Theme.segmented.foreground

                objectName: "segment" + segment.index
                width: root.width / Math.max(1, root.count)
                height: root.height
                leftPadding: 14
                rightPadding: 14
                onImplicitWidthChanged: root.segmentWidth = Math.max(root.segmentWidth, segment.implicitWidth)
                Component.onCompleted: root.segmentWidth = Math.max(root.segmentWidth, segment.implicitWidth)
                onClicked: root.selected(segment.index)

                contentItem: Row {
                    spacing: 6
                    Icon {
                        anchors.verticalCenter: parent.verticalCenter
                        visible: segment.current || (segment.modelData.icon ?? "") !== ""
                        name: segment.current ? "check" : (segment.modelData.icon ?? "")
                        size: 18
                        color: segment.foreground
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: segment.modelData.label ?? String(segment.modelData)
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
        }
    }
}
