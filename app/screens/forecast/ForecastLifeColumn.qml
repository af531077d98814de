pragma ComponentBehavior: Bound
import QtQuick
import Kalvora

// The 50-year forecast: its heading, one legend for all sheets, then one
// card per sheet of twelve years. A document without it shows the
// could-not-be-shown panel instead.
Column {
    id: root
    // ForecastViewModel.lifeCard.
    required property var card
    // ForecastViewModel.legendNotes.
    property var notes: []
    signal retry()

    spacing: 14

    Text {
        objectName: "lifeHeading"
        visible: root.card.readable
        width: root.width
        text: root.card.heading ?? ""
        color: ScoreStyle.violet
        font.pixelSize: 16
        font.weight: 700
        wrapMode: Text.Wrap
    }
    Legend {
        visible: root.card.readable
        width: root.width
        text: root.card.legend ?? ""
        notes: root.notes
    }

    Repeater {
        model: root.card.readable ? root.card.sheets : []

        SectionCard {
            id: sheet
            required property var modelData
            required property int index

            objectName: "lifeSheet_" + sheet.index
            width: root.width
            icon: "timeline"
            title: sheet.modelData.title

            Heatmap {
                objectName: "heatmap"
                width: parent.width
                height: implicitHeight
                columns: sheet.modelData.columns
                titles: sheet.modelData.titles
                series: sheet.modelData.series
            }
        }
    }

    SectionError {
        objectName: "forecastError"
        visible: !root.card.readable
        width: root.width
        onRetry: root.retry()
    }
}
