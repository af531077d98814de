pragma ComponentBehavior: Bound
import QtQuick
import Kalvora

// The page background in the theme's colours; it fills its parent and the
// page goes on top of it (as a sibling after it, or as its child).
HudBackdrop {
    id: root
    anchors.fill: parent
    accent: Theme.accent
    second: Theme.secondary
    base: Theme.background
    dark: Theme.dark
}
