pragma ComponentBehavior: Bound
import QtQuick
import Kalvora

// The year month by month, as the card of the Forecast tab's span.
ForecastGridCard {
    id: root
    required property ForecastViewModel forecast
    required property ReadingRequest request

    objectName: "yearCard"
    card: root.forecast.yearCard
    icon: "calendar_today"
    notes: root.forecast.legendNotes
    onRetry: root.request.retry()
}
