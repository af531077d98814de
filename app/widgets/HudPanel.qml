pragma ComponentBehavior: Bound
import QtQuick
import Kalvora

// A glowing panel in the theme's colours: glow strength, tint (accent when
// unset) and corner radius. Children are drawn over it.
HudFrame {
    id: root
    accent: Theme.accent
    surface: Theme.surface
    dark: Theme.dark
}
