pragma ComponentBehavior: Bound
import QtQuick
import Kalvora

// Explains the colours of a reading: the score cells of each pillar, the
// band colours of a total out of 40 and the accuracy markers.
Column {
    id: root
    spacing: 10

    component Heading: SpokenText {
        heading: true
        textFormat: Text.PlainText
        width: root.width
        color: Theme.onSurface
        font.pixelSize: Theme.type.bodyLarge
        font.weight: 700
        wrapMode: Text.Wrap
    }
    component Small: SpokenText {
        textFormat: Text.PlainText
        width: root.width
        color: Theme.muted
        font.pixelSize: Theme.type.bodySmall
        wrapMode: Text.Wrap
    }
    component Marker: Row {
        id: marker
        required property color dot
        required property string text
        spacing: 8

        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: 14
            height: 14
            radius: 7
            color: marker.dot
        }
        SpokenText {
            anchors.verticalCenter: parent.verticalCenter
            width: root.width - 22
            textFormat: Text.PlainText
            text: marker.text
            color: Theme.onSurface
            font.pixelSize: Theme.type.bodyMedium
            wrapMode: Text.Wrap
        }
    }

    Heading {
        text: Tr.t("Score cells — by life pillar")
    }
    Repeater {
        model: ScoreStyle.pillars

        Row {
            id: pillarRow
            required property string modelData
            spacing: 8

            Row {
                Repeater {
                    model: [2, 4, 6, 8, 10]

                    ScoreCell {
                        required property int modelData
                        score: modelData
                        pillar: pillarRow.modelData
                        tappable: false
                        cellWidth: 28
                    }
                }
            }
            SpokenText {
                anchors.verticalCenter: parent.verticalCenter
                textFormat: Text.PlainText
                text: Tr.t(pillarRow.modelData)
                color: Theme.onSurface
                font.pixelSize: Theme.type.bodyMedium
            }
        }
    }
    Small {
        text: Tr.t("Each cell is tinted by its pillar; the deeper the shade, the higher the score (1 = faint, 10 = full).")
    }

    Heading {
        text: Tr.t("Overall band (the /40 total & score circle)")
    }
    BandKey {
        width: root.width
    }

    Heading {
        text: Tr.t("Accuracy markers (banner & chips)")
    }
    Marker {
        dot: ScoreStyle.green
        text: Tr.t("Full birth chart (birth time + city given)")
    }
    Marker {
        dot: ScoreStyle.amber
        text: Tr.t("Some members on estimates")
    }
    Marker {
        dot: ScoreStyle.grey
        text: Tr.t("Sun-sign estimate (no birth time)")
    }
}
