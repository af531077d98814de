pragma ComponentBehavior: Bound
import QtQuick
import Kalvora

// A buttons placement: a wrapping row of its labelled buttons, filled or
// (ghost) outlined.
Flow {
    id: root
    property NyroPlaceInfo place: NyroPlaceInfo {}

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
            overGradient: root.place.hasGradient
            ink: root.place.ink
        }
    }
}
