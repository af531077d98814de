pragma ComponentBehavior: Bound
import QtQuick
import Kalvora

// A square of a forecast heat map for one whole score out of 10: brighter
// is stronger. On the family's collective row it is violet. The map draws its
// rows and its key's samples with HeatRow and HeatKey, which look the same.
Item {
    id: root
    required property int score
    property bool collective: false
    // False in the legend.
    property bool tappable: true
    signal tapped()

    implicitWidth: 32
    implicitHeight: 30
    // Not in the accessibility tree: a map has a hundred and more of them,
    // reached through the map's CellCursor, which says whose day it is.

    Rectangle {
        objectName: "heatSquare"
        x: 1
        y: 1
        width: 30
        height: 28
        radius: 4
        color: ScoreStyle.heatCellFill(root.score, root.collective)

        Behavior on color {
            ColorAnimation {
                duration: 200
            }
        }

        Text {
            objectName: "heatText"
            anchors.centerIn: parent
            textFormat: Text.PlainText
            text: String(root.score)
            color: ScoreStyle.heatCellNumber(root.score, root.collective)
            font.pixelSize: Theme.type.labelSmall
            font.weight: 700
        }
    }

    TapHandler {
        enabled: root.tappable
        onTapped: root.tapped()
    }
}
