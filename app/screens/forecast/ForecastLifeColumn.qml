pragma ComponentBehavior: Bound
import QtQuick
import Kalvora

// The 50-year forecast: its heading, one legend for all sheets, then one
// card per sheet of twelve years. A document without it shows the
// could-not-be-shown panel instead.
Column {
    id: root
    // ForecastViewModel.lifeCard.
    required property lifeCard card
    // ForecastViewModel.legendNotes.
    property var notes: []
    // The bottom of the part of the page shown, in this column's
    // coordinates: the sheets below it are made over the following frames.
    // Left alone, every sheet is made at once.
    property real shownBottom: 1e9
    // Every sheet has been made.
    readonly property bool complete: {
        // The repeater counts its sheets before it makes them.
        if (root.sheetsMade < sheets.count)
            return false;
        for (let i = 0; i < sheets.count; ++i) {
            const sheet = sheets.itemAt(i) as LazySection;
            if (!sheet || !sheet.done)
                return false;
        }
        return true;
    }
    property int sheetsMade: 0
    // Laid out once with every sheet in it, so that the places of the
    // sheets can be trusted.
    property bool placed: false
    signal retry()

    spacing: 14

    onPositioningComplete: {
        if (root.sheetsMade === sheets.count)
            root.placed = true;
    }

    SpokenLabel {
        objectName: "lifeHeading"
        visible: root.card.readable
        width: root.width
        text: root.card.heading
        color: ScoreStyle.violet
        font.pixelSize: Theme.type.titleMedium
        font.weight: 700
        heading: true
    }
    Legend {
        visible: root.card.readable
        width: root.width
        text: root.card.legend
        notes: root.notes
    }

    // Each sheet is some six hundred items: those below the window are made
    // in the background.
    Repeater {
        id: sheets
        model: root.card.readable ? root.card.sheets : null

        onItemAdded: ++root.sheetsMade
        onItemRemoved: --root.sheetsMade

        LazySection {
            id: slot
            required property string title
            required property HeatmapModel grid
            required property int index

            width: root.width
            guessHeight: 460
            placed: root.placed
            shownBottom: root.shownBottom
            source: Qt.resolvedUrl("LifeSheet.qml")
            properties: ({
                    title: slot.title,
                    grid: slot.grid,
                    number: slot.index
                })
        }
    }

    SectionError {
        objectName: "forecastError"
        visible: !root.card.readable
        width: root.width
        onRetry: root.retry()
    }
}
