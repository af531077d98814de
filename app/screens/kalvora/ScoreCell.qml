pragma ComponentBehavior: Bound
import QtQuick
import Kalvora

// A tappable square for one whole score out of 10, tinted by its pillar:
// the deeper the shade, the higher the score. cellWidth is the square's
// width; the item adds a 1.5-pixel margin on every side.
Item {
    id: root
    required property int score
    required property string pillar
    // Overall and collective scores: the number in extra bold.
    property bool strong: false
    // False in the colour guide: the cell shows, and a tap does nothing.
    property bool tappable: true
    property real cellWidth: 61
    signal tapped()

    implicitWidth: root.cellWidth + 3
    implicitHeight: 33
    // Not in the accessibility tree: the keyboard and screen readers reach
    // the squares through the grid's CellCursor, which says whose score it is.

    Rectangle {
        id: square
        objectName: "scoreSquare"
        x: 1.5
        y: 1.5
        width: root.width - 3
        height: 30
        radius: 6
        color: ScoreStyle.scoreCellFill(root.score, root.pillar)
        clip: true

        Behavior on color {
            ColorAnimation {
                duration: 200
            }
        }

        // Touch ripple: a light circle spreading from the press point.
        Rectangle {
            id: ripple
            property real size: 0
            property real centreX: 0
            property real centreY: 0
            x: ripple.centreX - ripple.size / 2
            y: ripple.centreY - ripple.size / 2
            width: ripple.size
            height: ripple.size
            radius: ripple.size / 2
            color: "#ffffff"
            opacity: 0
        }
        ParallelAnimation {
            id: rippleAnimation
            NumberAnimation {
                target: ripple
                property: "size"
                from: 0
                to: square.width * 2.2
                duration: 350
                easing.type: Easing.OutQuad
            }
            NumberAnimation {
                target: ripple
                property: "opacity"
                from: 0.28
                to: 0
                duration: 350
            }
        }

        Text {
            objectName: "scoreText"
            anchors.centerIn: parent
            textFormat: Text.PlainText
            text: String(root.score)
            color: ScoreStyle.scoreCellNumber(root.score)
            font.pixelSize: Theme.type.bodyMedium
            font.weight: ScoreStyle.scoreCellWeight(root.strong)
        }
    }

    TapHandler {
        enabled: root.tappable
        onTapped: root.tapped()
        onPressedChanged: {
            if (!pressed)
                return;
            ripple.centreX = point.position.x - square.x;
            ripple.centreY = point.position.y - square.y;
            rippleAnimation.restart();
        }
    }
}
