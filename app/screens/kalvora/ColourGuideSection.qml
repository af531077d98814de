pragma ComponentBehavior: Bound
import QtQuick
import Kalvora

// The colour guide, as a section of the reading page.
SectionCard {
    objectName: "colourGuideCard"
    title: "🎨 " + Tr.t("Colour Guide")

    ColourGuide {
        width: parent.width
    }
}
