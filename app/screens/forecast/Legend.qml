pragma ComponentBehavior: Bound
import QtQuick
import Kalvora

// The key under a forecast heat map: sample squares from low to strong,
// what the span's squares mean, and what the shared-sky and family rows are.
Column {
    id: root
    // The span's explanation, translated.
    required property string text
    // ForecastViewModel.legendNotes.
    property var notes: []

    spacing: 6

    // The squares two pixels apart, the text six beyond the last.
    Row {
        spacing: 8

        HeatKey {
            objectName: "legendSquares"
            scores: [1, 3, 5, 7, 9, 10]
            spacing: 2
            font.pixelSize: Theme.type.labelSmall
            font.weight: 700
        }
        SpokenLabel {
            anchors.verticalCenter: parent.verticalCenter
            text: Tr.t("low → strong")
            color: Theme.muted
            font.pixelSize: Theme.type.bodySmall
        }
    }

    SpokenLabel {
        objectName: "legendText"
        width: root.width
        text: root.text
        color: Theme.onSurface
        font.pixelSize: Theme.type.bodySmall
    }

    Repeater {
        model: root.notes

        SpokenLabel {
            id: note
            required property string modelData
            width: root.width
            text: note.modelData
            color: Theme.muted
            font.pixelSize: Theme.type.bodySmall
        }
    }
}
