pragma ComponentBehavior: Bound
import QtQuick
import Kalvora

// The keyboard's place in a grid of squares (a score matrix, a heat map).
// The whole grid is one Tab stop: the arrow keys move the cursor from
// square to square, Home and End to the ends of the row, and Enter or
// Space opens the square as a click does. While it has the focus it rings
// the square and keeps it scrolled into view; a screen reader hears the
// square's name, which the owner binds to `name`.
//
// One item per grid, whatever its size: the squares themselves stay plain.
// The owner puts it among the squares and binds x, y, width and height to
// the square at `row` and `column`.
Item {
    id: root
    // How many squares each row holds, top to bottom.
    property list<int> rowLengths
    property int row: 0
    property int column: 0
    // What a screen reader says for the square at row, column.
    property string name: ""
    property real radius: 6
    // The square at row, column was opened by the keyboard or a screen reader.
    signal activated(int row, int column)

    readonly property int rowCount: root.rowLengths.length

    // Moves to the nearest row that has squares in the direction of step
    // (keeping the column where the row is long enough) or along the row
    // to `toColumn`.
    function moveRow(step: int): void {
        for (let r = root.row + step; r >= 0 && r < root.rowCount; r += step) {
            if (root.rowLengths[r] > 0) {
                root.row = r;
                root.column = Math.min(root.column, root.rowLengths[r] - 1);
                return;
            }
        }
    }
    function moveTo(toColumn: int): void {
        const length = root.row < root.rowCount ? root.rowLengths[root.row] : 0;
        root.column = Math.max(0, Math.min(toColumn, length - 1));
    }
    // The cursor inside the grid after the grid changed.
    function clamp(): void {
        if (root.row >= root.rowCount)
            root.row = Math.max(0, root.rowCount - 1);
        if (root.row < root.rowCount && root.rowLengths[root.row] === 0)
            root.moveRow(root.row > 0 ? -1 : 1);
        root.moveTo(root.column);
    }
    // Scrolls the grid sideways and the page up or down until the square
    // shows, a little clear of the edges.
    function keepInView(): void {
        for (let p = root.parent; p; p = p.parent) {
            const page = p as PageFlickable;
            if (page) {
                page.keepInView(root);
                return;
            }
            const flick = p as Flickable;
            if (flick && flick.contentWidth > flick.width) {
                const left = root.mapToItem(flick.contentItem, 0, 0).x;
                if (left < flick.contentX + 4)
                    flick.contentX = Math.max(0, left - 4);
                else if (left + root.width > flick.contentX + flick.width - 4)
                    flick.contentX = Math.min(flick.contentWidth - flick.width, left + root.width - flick.width + 4);
            }
        }
    }

    visible: root.rowCount > 0
    activeFocusOnTab: true
    z: 2
    onRowLengthsChanged: root.clamp()
    onActiveFocusChanged: {
        if (root.activeFocus)
            root.keepInView();
    }
    onXChanged: {
        if (root.activeFocus)
            root.keepInView();
    }
    onYChanged: {
        if (root.activeFocus)
            root.keepInView();
    }

    Accessible.role: Accessible.Button
    Accessible.name: root.name
    Accessible.description: Tr.t("Arrow keys move between the squares; Enter opens one.")
    Accessible.onPressAction: root.activated(root.row, root.column)

    Keys.onPressed: event => {
        switch (event.key) {
        case Qt.Key_Left:
            root.moveTo(root.column - 1);
            break;
        case Qt.Key_Right:
            root.moveTo(root.column + 1);
            break;
        case Qt.Key_Up:
            root.moveRow(-1);
            break;
        case Qt.Key_Down:
            root.moveRow(1);
            break;
        case Qt.Key_Home:
            root.moveTo(0);
            break;
        case Qt.Key_End:
            root.moveTo(root.rowLengths[root.row] - 1);
            break;
        case Qt.Key_Return:
        case Qt.Key_Enter:
        case Qt.Key_Space:
            root.activated(root.row, root.column);
            break;
        default:
            return;
        }
        event.accepted = true;
    }

    // The focus ring: light on the dark page, with a dark edge inside it so
    // that it shows on the palest square too.
    Rectangle {
        objectName: "cellFocusRing"
        visible: root.activeFocus
        anchors.fill: parent
        anchors.margins: -3
        radius: root.radius + 3
        color: "transparent"
        border.width: 2
        border.color: Theme.accent

        Rectangle {
            anchors.fill: parent
            anchors.margins: 2
            radius: root.radius + 1
            color: "transparent"
            border.width: 1
            border.color: "#0F172A"
        }
    }
}
