pragma ComponentBehavior: Bound
import QtQuick
import Kalvora

// One sheet of twelve years of the 50-year forecast.
SectionCard {
    id: root
    required property HeatmapModel grid
    // Its place among the sheets, from 0.
    required property int number

    objectName: "lifeSheet_" + root.number
    icon: "timeline"

    Heatmap {
        objectName: "heatmap"
        width: parent.width
        height: implicitHeight
        grid: root.grid
    }
}
