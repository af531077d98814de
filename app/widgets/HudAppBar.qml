pragma ComponentBehavior: Bound
import QtQuick
import Kalvora

// Application bar: the title at the start (after an optional symbol), the
// actions given as children at the right end, and a faint accent line below.
Rectangle {
    id: root
    property string title: ""
    // Shown before the title at size 20, e.g. an emoji.
    property string symbol: ""
    default property alias actions: actionRow.data

    implicitHeight: 56
    color: Theme.appBar.background

    Row {
        id: titleRow
        anchors.left: parent.left
        anchors.leftMargin: 16
        anchors.right: actionRow.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8

        Text {
            anchors.verticalCenter: parent.verticalCenter
            visible: root.symbol !== ""
            textFormat: Text.PlainText
            text: root.symbol
            font.pixelSize: Theme.type.headlineMedium
        }
        SpokenText {
            objectName: "appBarTitle"
            anchors.verticalCenter: parent.verticalCenter
            width: titleRow.width - x
            textFormat: Text.PlainText
            text: root.title
            heading: true
            color: Theme.appBar.foreground
            font.pixelSize: Math.round(Theme.appBar.titleSize)
            font.weight: Theme.appBar.titleWeight
            font.letterSpacing: Theme.appBar.titleLetterSpacing
            elide: Text.ElideRight
            maximumLineCount: 1
        }
    }
    Row {
        id: actionRow
        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4
    }
    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 1
        color: Theme.appBar.borderColor
    }
}
