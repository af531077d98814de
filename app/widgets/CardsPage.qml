pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic

// A vertically scrolling page of cards, centred and at most 980 pixels wide;
// each card is followed by a 14-pixel gap. Cards bind width: parent.width.
PageFlickable {
    id: root
    default property alias cards: column.data
    property real padding: 16

    clip: true
    contentHeight: column.y + column.implicitHeight
    ScrollBar.vertical: ScrollBar {
        policy: ScrollBar.AsNeeded
    }

    Column {
        id: column
        objectName: "cardsColumn"
        width: Math.max(0, Math.min(980, root.width - 2 * root.padding))
        x: (root.width - width) / 2
        y: root.padding
        spacing: 14
        bottomPadding: 14
    }
}
