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
    implicitHeight: names.height + root.barRoom

    function openSheet(square: forecastSquare, index: int, context: Item) {
        const title = root.grid && index < root.grid.titles.length ? root.grid.titles[index] : "";
        Sheets.showForecastSheet(context, square, title);
    }

    Column {
        id: names
        objectName: "heatNames"
        width: root.nameWidth

        Item {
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

        Repeater {
            id: nameRows
            model: root.grid

            Item {
                id: name
                required property string name
                required property int kind
                required property color color
                required property int index

                width: root.nameWidth
                height: Math.max(root.rowHeight, nameText.implicitHeight + 6)

                FitLabel {
                    id: nameText
                    objectName: "heatName_" + name.index
                    anchors.verticalCenter: parent.verticalCenter
                    width: root.nameWidth - 6
                    textFormat: Text.PlainText
                    text: name.name
                    color: name.color.valid ? name.color : Theme.onSurface
                    size: Theme.type.bodySmall
                    weight: name.kind === HeatmapModel.CollectiveRow ? 800 : 600
                    lineHeight: 0.9
                    // What the user typed may be cut after two lines; the
                    // map's own rows always show in full.
                    maximumLineCount: name.kind === HeatmapModel.MemberRow ? 2 : 4
                    elide: Text.ElideRight
                }
            }
        }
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

            Row {
                height: root.headerHeight

                Repeater {
                    model: root.grid ? root.grid.columns : []

                    // Month names wider than a square shrink to fit it.
                    FitLabel {
                        id: column
                        required property string modelData
                        required property int index

                        objectName: "heatColumn_" + column.index
                        width: root.cellWidth
                        height: root.headerHeight
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        textFormat: Text.PlainText
                        text: column.modelData
                        color: Theme.muted
                        size: Theme.type.caption
                        minimumSize: Math.round(Theme.type.caption * 0.7)
                    }
                }
            }

            Repeater {
                id: seriesRows
                model: root.grid

                onItemAdded: ++root.rowsMade
                onItemRemoved: --root.rowsMade

                Row {
                    id: seriesRow
                    required property int kind
                    required property list<var> cells
                    required property int index
                    readonly property bool collective: seriesRow.kind === HeatmapModel.CollectiveRow

                    // The name of the row, which sets its height.
                    readonly property Item partner: nameRows.count > seriesRow.index ? nameRows.itemAt(seriesRow.index) : null

                    objectName: "heatRow_" + seriesRow.index
                    // As wide as the columns, whatever the row holds.
                    width: Math.max(root.grid ? root.grid.columns.length : 0, seriesRow.cells.length) * root.cellWidth
                    height: seriesRow.partner ? seriesRow.partner.height : root.rowHeight

                    Repeater {
                        model: seriesRow.cells

                        HeatCell {
                            id: heat
                            required property forecastSquare modelData
                            required property int index

                            objectName: "heatCell_" + seriesRow.index + "_" + heat.index
                            y: (seriesRow.height - heat.height) / 2
                            score: heat.modelData.score
                            collective: seriesRow.collective
                            onTapped: root.openSheet(heat.modelData, heat.index, heat)
                        }
                    }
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

    // The averages, right after the squares and never scrolled away.
    Column {
        id: averages
        objectName: "heatAverages"
        x: flick.x + flick.width
        width: root.avgWidth

        Item {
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

        Repeater {
            model: root.grid

            SpokenText {
                id: average
                required property int kind
                required property string avg
                required property int index
                readonly property Item partner: nameRows.count > average.index ? nameRows.itemAt(average.index) : null

                objectName: "heatAvg_" + average.index
                textFormat: Text.PlainText
                width: root.avgWidth
                height: average.partner ? average.partner.height : root.rowHeight
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                text: average.avg
                color: average.kind === HeatmapModel.CollectiveRow ? ScoreStyle.rose : Theme.onSurface
                font.pixelSize: Theme.type.bodySmall
                font.weight: 800
            }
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
