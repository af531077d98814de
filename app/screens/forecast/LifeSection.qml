pragma ComponentBehavior: Bound
import QtQuick
import Kalvora

// Fifty years year by year, as the card of the Forecast tab's span. Its
// sheets below the window are made as the page shows them.
ForecastLifeColumn {
    id: root
    required property ForecastViewModel forecast
    required property ReadingRequest request
    // The section this column is made in.
    required property LazySection section

    objectName: "lifeColumn"
    card: root.forecast.lifeCard
    notes: root.forecast.legendNotes
    // In the column's own coordinates.
    shownBottom: root.section.shownBottom - root.section.y
    onRetry: root.request.retry()
}
