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

        SpokenLabel {
            objectName: "accuracyAstro"
            width: column.width
            text: root.banner.astro
            color: root.banner.color
            font.pixelSize: Theme.type.bodyLarge
            font.weight: 700
        }
        SpokenLabel {
            objectName: "accuracyVaastu"
            width: column.width
            text: root.banner.vaastu
            color: Theme.onSurface
            font.pixelSize: Theme.type.bodySmall
        }
        SpokenLabel {
            width: column.width
            text: root.banner.nadi
            color: Theme.onSurface
            font.pixelSize: Theme.type.bodySmall
        }
    }
}
