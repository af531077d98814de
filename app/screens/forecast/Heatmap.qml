pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Kalvora

// A forecast heat map: one row per series (members, the shared sky when
// there is one, the family), one tinted square per day, month or year, and
// the row's average. The 118-pixel name column at the left and the
// averages at the right stay put while the squares between them scroll
// sideways (by dragging, the scroll bar, or the wheel with Shift). A row is
// as tall as its name. Tapping a square opens its forecast sheet.
Item {
    id: root
    // The rows, the column labels and, for each column, the title of the
    // sheet opened from it.
    required property HeatmapModel grid

    readonly property real nameWidth: 118
    readonly property real cellWidth: 32
    readonly property real avgWidth: 44
    readonly property real rowHeight: 30
    readonly property real headerHeight: Math.max(22, memberHeader.implicitHeight + 4, avgHeader.implicitHeight + 4)
    readonly property bool scrolls: flick.contentWidth > flick.width
    // Room under the rows for the scroll bar, while there is one.
    readonly property real barRoom: root.scrolls ? bar.implicitHeight + 2 : 0
    // Counts the rows of squares made, so that the keyboard's cursor finds
    // its row once it is there.
    property int rowsMade: 0

    implicitWidth: root.nameWidth + cellGrid.width + root.avgWidth
    implicitHeight: root.headerHeight + labels.implicitHeight + root.barRoom

    function openSheet(square: forecastSquare, index: int, context: Item) {
        const title = root.grid && index < root.grid.titles.length ? root.grid.titles[index] : "";
        Sheets.showForecastSheet(context, square, title);
    }

    Item {
        objectName: "heatNamesHeader"
        width: root.nameWidth
        height: root.headerHeight

        FitLabel {
            id: memberHeader
            anchors.verticalCenter: parent.verticalCenter
            width: root.nameWidth - 6
            text: Tr.t("Member")
            color: Theme.muted
            size: Theme.type.labelSmall
        }
    }

    // The names at the left and the averages at the right, row by row. A
    // row is as tall as its name; the squares take its height.
    HeatLabels {
        id: labels
        objectName: "heatLabels"
        y: root.headerHeight
        width: root.width
        height: labels.implicitHeight
        grid: root.grid
        nameWidth: root.nameWidth - 6
        averagesX: flick.x + flick.width
        averageWidth: root.avgWidth
        rowHeight: root.rowHeight
        font.pixelSize: Theme.type.bodySmall
        color: Theme.onSurface
        familyColor: ScoreStyle.rose
        minimumPixelSize: Math.round(Theme.type.caption * 0.8)
        Accessible.role: Accessible.StaticText
        Accessible.name: labels.spoken
    }

    Flickable {
        id: flick
        objectName: "heatFlick"
        x: root.nameWidth
        width: Math.max(0, Math.min(flick.contentWidth, root.width - root.nameWidth - root.avgWidth))
        height: root.height
        contentWidth: cellGrid.width
        contentHeight: cellGrid.height
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.horizontal: ScrollBar {
            id: bar
            objectName: "heatScrollBar"
            // Always drawn while the squares overflow: it is the sign that
            // the map scrolls.
            policy: root.scrolls ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
            contentItem: Rectangle {
                implicitHeight: 6
                radius: 3
                color: Theme.alpha(Theme.muted, bar.pressed || bar.hovered ? 0.8 : 0.5)
            }
        }

        Column {
            id: cellGrid
            objectName: "heatGrid"

            // Month names wider than a square shrink to fit it.
            HeatColumns {
                id: columns
                objectName: "heatColumns"
                width: columns.implicitWidth
                height: root.headerHeight
                labels: root.grid ? root.grid.columns : []
                slotWidth: root.cellWidth
                font.pixelSize: Theme.type.caption
                color: Theme.muted
                minimumPixelSize: Math.round(Theme.type.caption * 0.7)
                Accessible.role: Accessible.StaticText
                Accessible.name: columns.spoken
            }

            Repeater {
                id: seriesRows
                model: root.grid

                onItemAdded: ++root.rowsMade
                onItemRemoved: --root.rowsMade

                // The squares of a row, drawn as one item.
                HeatRow {
                    id: seriesRow
                    required property int index

                    objectName: "heatRow_" + seriesRow.index
                    grid: root.grid
                    row: seriesRow.index
                    height: labels.rowHeights.length > seriesRow.index ? labels.rowHeights[seriesRow.index] : root.rowHeight
                    font.pixelSize: Theme.type.labelSmall
                    font.weight: 700
                    onTapped: column => root.openSheet(root.grid.square(seriesRow.index, column), column, seriesRow)
                }
            }
        }

        // One Tab stop for the whole map; the arrows move between squares.
        CellCursor {
            id: cursor
            objectName: "heatCursor"
            readonly property Item line: root.rowsMade > cursor.row ? seriesRows.itemAt(cursor.row) : null
            rowLengths: root.grid ? root.grid.rowLengths : []
            name: root.grid && root.grid.rowLengths.length > 0 ? root.grid.cellName(cursor.row, cursor.column) : ""
            radius: 4
            x: cursor.column * root.cellWidth + 1
            y: cursor.line ? cellGrid.y + cursor.line.y + (cursor.line.height - 30) / 2 + 1 : 0
            width: root.cellWidth - 2
            height: 28
            onActivated: (row, column) => root.openSheet(root.grid.square(row, column), column, cursor)
        }
    }

    // The averages' heading, right after the squares and never scrolled
    // away, above the averages' column.
    Item {
        objectName: "heatAverages"
        x: flick.x + flick.width
        width: root.avgWidth
        height: root.headerHeight

        FitLabel {
            id: avgHeader
            objectName: "heatAvgHeader"
            anchors.verticalCenter: parent.verticalCenter
            width: root.avgWidth
            horizontalAlignment: Text.AlignHCenter
            text: Tr.t("Avg")
            color: Theme.onSurface
            size: Theme.type.labelSmall
            weight: 700
        }
    }

    // The wheel with Shift moves the squares sideways, as in most editors
    // and browsers, instead of scrolling the page.
    WheelHandler {
        enabled: root.scrolls
        acceptedModifiers: Qt.ShiftModifier
        target: null
        onWheel: event => {
            const delta = event.pixelDelta.y !== 0 ? event.pixelDelta.y
                        : event.pixelDelta.x !== 0 ? event.pixelDelta.x
                        : (event.angleDelta.y !== 0 ? event.angleDelta.y : event.angleDelta.x) / 120 * root.cellWidth * 3;
            flick.contentX = Math.max(0, Math.min(flick.contentWidth - flick.width, flick.contentX - delta));
        }
    }
}
