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
    required property var model
    // ReadingModel.pillarHelp.
    property var help

    readonly property var rows: root.model.rows ?? []
    readonly property var members: root.model.members ?? []
    readonly property real labelWidth: 108
    readonly property real columnWidth: 64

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
                model: root.rows

                Item {
                    id: labelRow
                    required property var modelData
                    required property int index
                    readonly property string kind: labelRow.modelData.kind
                    readonly property Item partner: cellRepeater.count > labelRow.index ? cellRepeater.itemAt(labelRow.index) : null

                    width: root.labelWidth
                    implicitHeight: labelRow.kind === "gap" ? 8 : labelText.implicitHeight
                    height: Math.max(labelRow.implicitHeight, labelRow.partner ? labelRow.partner.implicitHeight : 0)

                    Text {
                        id: labelText
                        visible: labelRow.kind !== "gap"
                        anchors.verticalCenter: parent.verticalCenter
                        width: root.labelWidth - 6
                        textFormat: labelRow.kind === "score" ? Text.StyledText : Text.PlainText
                        text: labelRow.kind === "score" ? labelRow.modelData.labelHtml : (labelRow.modelData.label ?? "")
                        color: labelRow.kind === "header" ? Theme.muted : Theme.onSurface
                        font.pixelSize: labelRow.kind === "header" ? 11 : 12
                        font.weight: labelRow.kind === "total" ? 800 : 400
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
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
                    model: root.rows

                    Item {
                        id: cellRow
                        required property var modelData
                        required property int index
                        readonly property string kind: cellRow.modelData.kind
                        readonly property Item partner: labelRepeater.count > cellRow.index ? labelRepeater.itemAt(cellRow.index) : null

                        width: cells.width
                        implicitHeight: cellRow.kind === "gap" ? 8 : (cellRow.kind === "score" ? 33 : line.implicitHeight + 6)
                        height: Math.max(cellRow.implicitHeight, cellRow.partner ? cellRow.partner.implicitHeight : 0)

                        Row {
                            id: line
                            anchors.verticalCenter: parent.verticalCenter
                            visible: cellRow.kind !== "gap"

                            // Scores: one cell per member, then the family's.
                            Repeater {
                                model: cellRow.kind === "score" ? cellRow.modelData.scores : []

                                ScoreCell {
                                    id: memberCell
                                    required property var modelData
                                    required property int index
                                    objectName: "matrixCell_" + cellRow.index + "_" + memberCell.index
                                    score: memberCell.modelData
                                    pillar: cellRow.modelData.pillar
                                    strong: cellRow.modelData.overall
                                    cellWidth: 61
                                    onTapped: Sheets.showPillarSheet(memberCell, root.help, cellRow.modelData.pillar, memberCell.score,
                                                                     cellRow.modelData.scope, root.members[memberCell.index])
                                }
                            }
                            ScoreCell {
                                id: familyCell
                                objectName: "matrixCollective_" + cellRow.index
                                visible: cellRow.kind === "score"
                                score: cellRow.kind === "score" ? cellRow.modelData.collective : 0
                                pillar: cellRow.modelData.pillar ?? ""
                                strong: true
                                cellWidth: 61
                                onTapped: Sheets.showPillarSheet(familyCell, root.help, cellRow.modelData.pillar, familyCell.score,
                                                                 cellRow.modelData.scope, root.model.collectiveWho)
                            }

                            // Header: the members' names, then "Collective".
                            Repeater {
                                model: cellRow.kind === "header" ? cellRow.modelData.names : []

                                Text {
                                    id: memberName
                                    required property var modelData
                                    width: root.columnWidth
                                    leftPadding: 2
                                    rightPadding: 2
                                    text: memberName.modelData
                                    color: Theme.onSurface
                                    font.pixelSize: 12
                                    font.weight: 700
                                    horizontalAlignment: Text.AlignHCenter
                                    wrapMode: Text.Wrap
                                    maximumLineCount: 4
                                    elide: Text.ElideRight
                                }
                            }
                            Text {
                                visible: cellRow.kind === "header"
                                anchors.bottom: parent.bottom
                                width: root.columnWidth
                                leftPadding: 2
                                rightPadding: 2
                                text: cellRow.modelData.collectiveLabel ?? ""
                                color: ScoreStyle.rose
                                font.pixelSize: 12
                                font.weight: 700
                                horizontalAlignment: Text.AlignHCenter
                                wrapMode: Text.Wrap
                                maximumLineCount: 4
                                elide: Text.ElideRight
                            }

                            // Totals: each member's in its band colour, the family's in rose.
                            Repeater {
                                model: cellRow.kind === "total" ? cellRow.modelData.totals : []

                                Text {
                                    id: memberTotal
                                    required property var modelData
                                    width: root.columnWidth
                                    text: memberTotal.modelData.text
                                    color: memberTotal.modelData.color
                                    font.pixelSize: 13
                                    font.weight: 700
                                    horizontalAlignment: Text.AlignHCenter
                                    wrapMode: Text.Wrap
                                    maximumLineCount: 4
                                }
                            }
                            Text {
                                objectName: "matrixCollectiveTotal"
                                visible: cellRow.kind === "total"
                                width: root.columnWidth
                                text: cellRow.modelData.collective ?? ""
                                color: ScoreStyle.rose
                                font.pixelSize: 13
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
    }

    Flow {
        objectName: "matrixLegend"
        width: root.width
        spacing: 14

        Repeater {
            model: root.model.legend ?? []

            Row {
                id: legendEntry
                required property var modelData
                spacing: 6

                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 10
                    height: 10
                    radius: 2
                    color: legendEntry.modelData.color
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: legendEntry.modelData.label
                    color: Theme.onSurface
                    font.pixelSize: 12
                }
            }
        }
    }
    Text {
        width: root.width
        text: root.model.note ?? ""
        color: Theme.muted
        font.pixelSize: 12
        wrapMode: Text.Wrap
    }
}
