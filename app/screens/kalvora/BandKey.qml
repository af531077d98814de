pragma ComponentBehavior: Bound
import QtQuick
import Kalvora

// The four bands of a total out of 40, each a 14-pixel dot in the band's
// colour followed by its name and range (Very strong · 32–40 …).
Column {
    id: root
    spacing: 6

    Repeater {
        model: ScoreStyle.bands

        Row {
            id: band
            required property var modelData
            spacing: 8

            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: 14
                height: 14
                radius: 7
                color: band.modelData.color
            }
            SpokenText {
                anchors.verticalCenter: parent.verticalCenter
                textFormat: Text.PlainText
                text: Tr.t(band.modelData.name) + band.modelData.range
                color: Theme.onSurface
                font.pixelSize: Theme.type.bodyMedium
            }
        }
    }
}
