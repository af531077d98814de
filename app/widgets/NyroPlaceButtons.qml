pragma ComponentBehavior: Bound
import QtQuick
import Kalvora

// A buttons placement: a wrapping row of its labelled buttons, filled or
// (ghost) outlined.
Flow {
    id: root
    required property NyroPlaceInfo place

    spacing: 8

    Repeater {
        model: root.place.entries
        delegate: NyroPlaceButton {
            id: entry
            required property string label
            required property bool outlined
            visible: entry.label !== ""
            ghost: entry.outlined
            text: entry.label
            onGradient: root.place.hasGradient
            ink: root.place.ink
        }
    }
}
