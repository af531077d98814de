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

    Row {
        spacing: 2

        Repeater {
            model: [1, 3, 5, 7, 9, 10]

            HeatCell {
                id: sample
                required property int modelData
                score: sample.modelData
                tappable: false
            }
        }
        SpokenText {
            anchors.verticalCenter: parent.verticalCenter
            leftPadding: 6
            textFormat: Text.PlainText
            text: Tr.t("low → strong")
            color: Theme.muted
            font.pixelSize: Theme.type.bodySmall
        }
    }

    SpokenText {
        objectName: "legendText"
        width: root.width
        textFormat: Text.PlainText
        text: root.text
        color: Theme.onSurface
        font.pixelSize: Theme.type.bodySmall
        wrapMode: Text.Wrap
    }

    Repeater {
        model: root.notes

        SpokenText {
            id: note
            required property string modelData
            width: root.width
            textFormat: Text.PlainText
            text: note.modelData
            color: Theme.muted
            font.pixelSize: Theme.type.bodySmall
            wrapMode: Text.Wrap
        }
    }
}
