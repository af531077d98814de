pragma ComponentBehavior: Bound
import QtQuick
import Kalvora

// The month day by day, as the card of the Forecast tab's span.
ForecastGridCard {
    id: root
    required property ForecastViewModel forecast
    required property ReadingRequest request

    objectName: "monthCard"
    card: root.forecast.monthCard
    icon: "calendar_view_month"
    notes: root.forecast.legendNotes
    onRetry: root.request.retry()
}
