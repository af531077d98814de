pragma ComponentBehavior: Bound
import QtQuick
import Kalvora

// How accurate the reading is: full charts, some, or sun-sign estimates;
// premises or birth-number Vaastu; Nadi on hold.
HudPanel {
    id: root
    // KalvoraViewModel.accuracy.
    required property accuracyBanner banner

    tint: root.banner.color
    glow: 0.3
    radius: 12
    implicitHeight: column.implicitHeight + 24

    Column {
        id: column
        x: 14
        y: 12
        width: root.width - 28
        spacing: 6

        SpokenText {
            objectName: "accuracyAstro"
            width: column.width
            textFormat: Text.PlainText
            text: root.banner.astro
            color: root.banner.color
            font.pixelSize: Theme.type.bodyLarge
            font.weight: 700
            wrapMode: Text.Wrap
        }
        SpokenText {
            objectName: "accuracyVaastu"
            width: column.width
            textFormat: Text.PlainText
            text: root.banner.vaastu
            color: Theme.onSurface
            font.pixelSize: Theme.type.bodySmall
            wrapMode: Text.Wrap
        }
        SpokenText {
            width: column.width
            textFormat: Text.PlainText
            text: root.banner.nadi
            color: Theme.onSurface
            font.pixelSize: Theme.type.bodySmall
            wrapMode: Text.Wrap
        }
    }
}
