// No "ComponentBehavior: Bound" here: Menu instantiates the delegate
// below from its own context, which a bound component refuses.
import QtQuick
import QtQuick.Controls.Basic
import Kalvora

// Pop-up menu on the surface colour with a thin outline; fill it with
// HudMenuItem entries.
Menu {
    id: root

    topPadding: 6
    bottomPadding: 6
    delegate: HudMenuItem {}

    background: Rectangle {
        implicitWidth: 200
        radius: Theme.menu.radius
        color: Theme.menu.background
        border.width: 1
        border.color: Theme.menu.borderColor
    }
}
