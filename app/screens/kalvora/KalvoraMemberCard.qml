pragma ComponentBehavior: Bound
import QtQuick
import Kalvora

// One member's card: total and band, the four pillar scores (a tap opens
// the pillar's sheet), the chart lines and the premises tag.
HudPanel {
    id: root
    // A row of KalvoraViewModel.members.
    required property string name
    required property string total
    required property color color
    required property string bandLine
    required property bool premises
    required property list<var> pillars
    required property list<var> lines
    // ReadingModel.pillarHelp.
    property pillarGuide help

    objectName: "memberCard"
    tint: root.color
    glow: 0.35
    radius: 14
    implicitHeight: column.implicitHeight + 28

    Column {
        id: column
        x: 14
        y: 14
        width: root.width - 28
        spacing: 8

        Item {
            width: column.width
            height: Math.max(nameText.implicitHeight, totalText.implicitHeight)

            SpokenText {
                id: nameText
                objectName: "memberName"
                heading: true
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - totalText.width - 10
                textFormat: Text.PlainText
                text: root.name
                color: Theme.onSurface
                font.pixelSize: Theme.type.titleMedium
                font.weight: 700
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            GlowText {
                id: totalText
                objectName: "memberTotal"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                text: root.total
                color: root.color
                Accessible.role: Accessible.StaticText
                Accessible.name: root.total
                pixelSize: Theme.type.headlineSmall
            }
        }

        SpokenLabel {
            objectName: "memberBand"
            width: column.width
            text: root.bandLine
            color: root.color
            font.pixelSize: Theme.type.bodySmall
        }

        Item {
            width: column.width
            height: pillarRow.height

        // Icon, square and name for each pillar; a tap on a square opens
        // the pillar's sheet.
        PillarRow {
            id: pillarRow
            objectName: "pillarRow"
            width: column.width
            height: pillarRow.implicitHeight
            spacing: 6
            pillars: root.pillars
            labelFont.pixelSize: Theme.type.labelSmall
            labelColor: Theme.muted
            minimumPixelSize: Math.round(Theme.type.caption * 0.8)
            onTapped: index => {
                const score = root.pillars[index];
                Sheets.showPillarSheet(pillarRow, root.help, score.pillar, score.score, Tr.t("Over All"),
                                       root.name);
            }
        }

        // One Tab stop for the four scores; the arrows move between them.
        CellCursor {
            id: cursor
            objectName: "memberCursor"
            readonly property real cellWidth: (pillarRow.width - 3 * pillarRow.spacing) / 4
            // A pillarScore.
            readonly property var score: root.pillars[cursor.column]
            rowLengths: [root.pillars.length]
            name: cursor.score ? cursor.score.spoken : ""
            // Under the pillar's 16-pixel icon and the 4-pixel gap.
            x: cursor.column * (cursor.cellWidth + pillarRow.spacing) + 1.5
            y: 16 + 4 + 1.5
            width: cursor.cellWidth - 3
            height: 30
            onActivated: Sheets.showPillarSheet(cursor, root.help, cursor.score.pillar, cursor.score.score,
                                                Tr.t("Over All"), root.name)
        }
        }

        // Label and value, line by line, the value wrapping under itself.
        ChartLines {
            objectName: "chartLines"
            width: column.width
            lines: root.lines
            spacing: column.spacing
            labelFont.pixelSize: Theme.type.bodySmall
            valueFont.pixelSize: Theme.type.bodyMedium
            valueFont.weight: 600
            labelColor: Theme.muted
            valueColor: Theme.onSurface
            Accessible.role: Accessible.StaticText
            Accessible.name: spoken
        }

        // Made only on the cards that show it.
        Repeater {
            model: root.premises ? 1 : 0

            Tag {
                objectName: "premisesTag"
                text: "🧭 " + Tr.t("premises")
                color: ScoreStyle.violet
            }
        }
    }
}
