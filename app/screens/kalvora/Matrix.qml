pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Kalvora

// The score matrix: every member's score for every discipline and pillar,
// the Over All group and the totals, with the family's collective column.
// The 108-pixel label column stays put while the 64-pixel member columns
// scroll sideways. Tapping a score opens its pillar sheet.
Column {
    id: root
    // ReadingModel.matrix.
    required property MatrixModel model
    // ReadingModel.pillarHelp.
    property pillarGuide help

    readonly property var members: root.model.members
    readonly property real labelWidth: 108
    readonly property real columnWidth: 64
    // Counts the rows made by both repeaters: each row finds its partner in
    // the other column once every row is made, however the rows come (a
    // repeater counts its rows before it makes them), and the rows look for
    // their partners once rather than at every row made.
    property int rowsMade: 0
    readonly property bool allMade: root.rowsMade === labelRepeater.count + cellRepeater.count
    // The model rows with scores, which the keyboard moves through.
    readonly property list<int> scoreRows: root.model.scoreRows

    spacing: 12

    Item {
        id: table
        width: root.width
        height: labels.height

        Column {
            id: labels
            objectName: "matrixLabels"
            width: root.labelWidth

            Repeater {
                id: labelRepeater
                model: root.model

                onItemAdded: ++root.rowsMade
                onItemRemoved: --root.rowsMade

                Item {
                    id: labelRow
                    required property int kind
                    required property string label
                    required property string labelHtml
                    required property int index
                    readonly property Item partner: root.allMade ? cellRepeater.itemAt(labelRow.index) : null

                    width: root.labelWidth
                    implicitHeight: labelRow.kind === MatrixModel.GapRow ? 8 : labelText.implicitHeight
                    height: Math.max(labelRow.implicitHeight, labelRow.partner ? labelRow.partner.implicitHeight : 0)

                    // Wraps and shrinks, never cut: the rows grow with it.
                    FitLabel {
                        id: labelText
                        visible: labelRow.kind !== MatrixModel.GapRow
                        anchors.verticalCenter: parent.verticalCenter
                        width: root.labelWidth - 6
                        textFormat: labelRow.kind === MatrixModel.ScoreRow ? Text.StyledText : Text.PlainText
                        text: labelRow.kind === MatrixModel.ScoreRow ? labelRow.labelHtml : labelRow.label
                        color: labelRow.kind === MatrixModel.HeaderRow ? Theme.muted : Theme.onSurface
                        size: labelRow.kind === MatrixModel.HeaderRow ? Theme.type.labelSmall : Theme.type.bodySmall
                        weight: labelRow.kind === MatrixModel.TotalRow ? 800 : 400
                    }
                }
            }
        }

        Flickable {
            id: flick
            objectName: "matrixFlick"
            x: root.labelWidth
            width: Math.max(0, table.width - root.labelWidth)
            height: labels.height
            contentWidth: cells.width
            contentHeight: cells.height
            flickableDirection: Flickable.HorizontalFlick
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            ScrollBar.horizontal: ScrollBar {
                policy: flick.contentWidth > flick.width ? ScrollBar.AsNeeded : ScrollBar.AlwaysOff
            }

            Column {
                id: cells
                width: (root.members.length + 1) * root.columnWidth

                Repeater {
                    id: cellRepeater
                    model: root.model

                    onItemAdded: ++root.rowsMade
                    onItemRemoved: --root.rowsMade

                    Item {
                        id: cellRow
                        required property int kind
                        required property string pillar
                        required property bool overall
                        required property string scope
                        required property list<var> scores
                        required property int collective
                        required property list<string> names
                        required property string collectiveLabel
                        required property list<var> totals
                        required property string collectiveTotal
                        required property int index
                        readonly property bool scoreRow: cellRow.kind === MatrixModel.ScoreRow
                        readonly property Item partner: root.allMade ? labelRepeater.itemAt(cellRow.index) : null

                        width: cells.width
                        implicitHeight: cellRow.kind === MatrixModel.GapRow ? 8 : (cellRow.scoreRow ? 33 : line.implicitHeight + 6)
                        height: Math.max(cellRow.implicitHeight, cellRow.partner ? cellRow.partner.implicitHeight : 0)

                        Row {
                            id: line
                            anchors.verticalCenter: parent.verticalCenter
                            visible: cellRow.kind !== MatrixModel.GapRow

                            // Scores: one square per member, then the family's.
                            Repeater {
                                model: cellRow.scoreRow ? cellRow.scores.length + 1 : 0

                                ScoreCell {
                                    id: square
                                    required property int index
                                    readonly property bool family: square.index === cellRow.scores.length
                                    objectName: square.family ? "matrixCollective_" + cellRow.index
                                                              : "matrixCell_" + cellRow.index + "_" + square.index
                                    score: square.family ? cellRow.collective : cellRow.scores[square.index]
                                    pillar: cellRow.pillar
                                    strong: square.family || cellRow.overall
                                    cellWidth: 61
                                    onTapped: Sheets.showPillarSheet(square, root.help, cellRow.pillar, square.score, cellRow.scope,
                                                                     square.family ? root.model.collectiveWho
                                                                                   : root.members[square.index])
                                }
                            }

                            // Header: the members' names, then "Collective".
                            Repeater {
                                model: cellRow.kind === MatrixModel.HeaderRow ? cellRow.names : []

                                SpokenText {
                                    id: memberName
                                    required property string modelData
                                    width: root.columnWidth
                                    leftPadding: 2
                                    rightPadding: 2
                                    textFormat: Text.PlainText
                                    text: memberName.modelData
                                    color: Theme.onSurface
                                    font.pixelSize: Theme.type.bodySmall
                                    font.weight: 700
                                    horizontalAlignment: Text.AlignHCenter
                                    wrapMode: Text.Wrap
                                    maximumLineCount: 4
                                    elide: Text.ElideRight
                                }
                            }
                            Repeater {
                                model: cellRow.kind === MatrixModel.HeaderRow ? 1 : 0

                                FitLabel {
                                    objectName: "matrixCollectiveLabel_" + cellRow.index
                                    anchors.bottom: parent ? parent.bottom : undefined
                                    width: root.columnWidth
                                    leftPadding: 2
                                    rightPadding: 2
                                    textFormat: Text.PlainText
                                    text: cellRow.collectiveLabel
                                    color: ScoreStyle.rose
                                    size: Theme.type.bodySmall
                                    weight: 700
                                    horizontalAlignment: Text.AlignHCenter
                                }
                            }

                            // Totals: each member's in its band colour, the family's in rose.
                            Repeater {
                                model: cellRow.kind === MatrixModel.TotalRow ? cellRow.totals.length + 1 : 0

                                SpokenText {
                                    id: total
                                    required property int index
                                    readonly property bool family: total.index === cellRow.totals.length
                                    objectName: total.family ? "matrixCollectiveTotal_" + cellRow.index : ""
                                    width: root.columnWidth
                                    textFormat: Text.PlainText
                                    text: total.family ? cellRow.collectiveTotal : cellRow.totals[total.index].text
                                    color: total.family ? ScoreStyle.rose : cellRow.totals[total.index].color
                                    font.pixelSize: Theme.type.bodyMedium
                                    font.weight: 700
                                    horizontalAlignment: Text.AlignHCenter
                                    wrapMode: Text.Wrap
                                    maximumLineCount: 4
                                }
                            }
                        }
                    }
                }
            }

            // One Tab stop for the whole table; the arrows move between scores.
            CellCursor {
                id: cursor
                objectName: "matrixCursor"
                readonly property Item line: root.allMade && cursor.row < root.scoreRows.length
                                             ? cellRepeater.itemAt(root.scoreRows[cursor.row]) : null
                readonly property matrixCell cell: root.model.cell(cursor.row < root.scoreRows.length ? root.scoreRows[cursor.row] : -1, cursor.column)
                rowLengths: root.model.scoreRowLengths
                name: cursor.cell.name
                x: cursor.column * root.columnWidth + 1.5
                y: cursor.line ? cursor.line.y + (cursor.line.height - 33) / 2 + 1.5 : 0
                width: root.columnWidth - 3
                height: 30
                onActivated: Sheets.showPillarSheet(cursor, root.help, cursor.cell.pillar, cursor.cell.score,
                                                    cursor.cell.scope, cursor.cell.who)
            }
        }
    }

    Flow {
        objectName: "matrixLegend"
        width: root.width
        spacing: 14

        Repeater {
            model: root.model.legend

            Row {
                id: legendEntry
                required property pillarKey modelData
                spacing: 6

                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 10
                    height: 10
                    radius: 2
                    color: legendEntry.modelData.color
                }
                SpokenText {
                    anchors.verticalCenter: parent.verticalCenter
                    textFormat: Text.PlainText
                    text: legendEntry.modelData.label
                    color: Theme.onSurface
                    font.pixelSize: Theme.type.bodySmall
                }
            }
        }
    }
    SpokenText {
        width: root.width
        textFormat: Text.PlainText
        text: root.model.note
        color: Theme.muted
        font.pixelSize: Theme.type.bodySmall
        wrapMode: Text.Wrap
    }
}
