pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Kalvora

// A forecast heat map: one row per series (members, the shared sky when
// there is one, the family), one tinted square per day, month or year, and
// the row's average. The 118-pixel name column stays put while the squares
// scroll sideways. Tapping a square opens its forecast sheet.
Item {
    id: root
    // Column labels, left to right.
    required property var columns
    // For each column, the title of the sheet opened from it.
    required property var titles
    // ForecastViewModel series: [{name, kind, color, cells, avg}].
    required property var series

    readonly property real nameWidth: 118
    readonly property real cellWidth: 32
    readonly property real avgWidth: 44
    readonly property real rowHeight: 30
    readonly property real headerHeight: 22

    implicitWidth: root.nameWidth + grid.width
    implicitHeight: names.height + (flick.contentWidth > flick.width ? 10 : 0)

    function openSheet(cellData: var, index: int, context: Item) {
        const title = index < root.titles.length ? root.titles[index] : "";
        Sheets.showForecastSheet(context, cellData.cell, title);
    }

    Column {
        id: names
        objectName: "heatNames"
        width: root.nameWidth

        Text {
            width: root.nameWidth
            height: root.headerHeight
            verticalAlignment: Text.AlignVCenter
            text: Tr.t("Member")
            color: Theme.muted
            font.pixelSize: 11
        }

        Repeater {
            model: root.series

            Item {
                id: name
                required property var modelData
                required property int index

                width: root.nameWidth
                height: root.rowHeight

                Text {
                    objectName: "heatName_" + name.index
                    anchors.verticalCenter: parent.verticalCenter
                    width: root.nameWidth - 6
                    text: name.modelData.name
                    color: name.modelData.color !== "" ? name.modelData.color : Theme.onSurface
                    font.pixelSize: 12
                    font.weight: name.modelData.kind === ForecastViewModel.CollectiveRow ? 800 : 600
                    lineHeight: 0.85
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                }
            }
        }
    }

    Flickable {
        id: flick
        objectName: "heatFlick"
        x: root.nameWidth
        width: Math.max(0, root.width - root.nameWidth)
        height: root.height
        contentWidth: grid.width
        contentHeight: grid.height
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.horizontal: ScrollBar {
            policy: flick.contentWidth > flick.width ? ScrollBar.AsNeeded : ScrollBar.AlwaysOff
        }

        Column {
            id: grid
            objectName: "heatGrid"

            Row {
                height: root.headerHeight

                Repeater {
                    model: root.columns

                    Text {
                        id: column
                        required property var modelData
                        required property int index

                        objectName: "heatColumn_" + column.index
                        width: root.cellWidth
                        height: root.headerHeight
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        text: column.modelData
                        color: Theme.muted
                        font.pixelSize: 10
                    }
                }
                Text {
                    width: root.avgWidth
                    height: root.headerHeight
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    text: Tr.t("Avg")
                    color: Theme.onSurface
                    font.pixelSize: 11
                    font.weight: 700
                }
            }

            Repeater {
                model: root.series

                Item {
                    id: seriesRow
                    required property var modelData
                    required property int index
                    readonly property bool collective: seriesRow.modelData.kind === ForecastViewModel.CollectiveRow

                    // As wide as the columns, whatever the row holds, so that
                    // the averages line up.
                    width: Math.max(root.columns.length, seriesRow.modelData.cells.length) * root.cellWidth + root.avgWidth
                    height: root.rowHeight

                    Row {
                        Repeater {
                            model: seriesRow.modelData.cells

                            HeatCell {
                                id: heat
                                required property var modelData
                                required property int index

                                objectName: "heatCell_" + seriesRow.index + "_" + heat.index
                                score: heat.modelData.score
                                collective: seriesRow.collective
                                onTapped: root.openSheet(heat.modelData, heat.index, heat)
                            }
                        }
                    }
                    Text {
                        objectName: "heatAvg_" + seriesRow.index
                        x: seriesRow.width - root.avgWidth
                        width: root.avgWidth
                        height: root.rowHeight
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        text: seriesRow.modelData.avg
                        color: seriesRow.collective ? ScoreStyle.rose : Theme.onSurface
                        font.pixelSize: 12
                        font.weight: 800
                    }
                }
            }
        }
    }
}
