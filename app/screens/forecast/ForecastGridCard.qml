pragma ComponentBehavior: Bound
import QtQuick
import Kalvora

// The month or year card of the Forecast tab: the heat map of one forecast
// grid under its title, then the legend. A document without that forecast
// shows the could-not-be-shown panel instead.
Item {
    id: root
    // ForecastViewModel.monthCard or .yearCard.
    required property forecastCard card
    required property string icon
    // ForecastViewModel.legendNotes.
    property var notes: []
    signal retry()

    implicitHeight: root.card.readable ? section.implicitHeight : error.implicitHeight

    SectionCard {
        id: section
        objectName: "forecastCard"
        visible: root.card.readable
        width: root.width
        icon: root.icon
        title: root.card.title

        Heatmap {
            objectName: "heatmap"
            width: parent.width
            height: implicitHeight
            grid: root.card.grid
        }
        Item {
            width: 1
            height: 12
        }
        Legend {
            width: parent.width
            text: root.card.legend
            notes: root.notes
        }
    }

    SectionError {
        id: error
        objectName: "forecastError"
        visible: !root.card.readable
        width: root.width
        onRetry: root.retry()
    }
}
