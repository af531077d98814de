pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Kalvora

// The application frame: every page is drawn inside it. The home shell is
// the first page; full pages (the member form) are pushed over it.
Item {
    id: root

    // The frame: the announcement strips and pop-ups outside, the zoom
    // layer inside them, and every page inside the zoom layer.
    NyroPlacesHost {
        anchors.fill: parent

        NyroZoom {
            id: zoomLayer
            anchors.fill: parent
        }
    }

    T.StackView {
        id: stack
        objectName: "pageStack"
        parent: zoomLayer.contentItem
        anchors.fill: parent
        focus: true
        initialItem: HomeShell {}

        pushEnter: Transition {
            NumberAnimation {
                property: "opacity"
                from: 0
                to: 1
                duration: 150
            }
        }
        pushExit: Transition {
            NumberAnimation {
                property: "opacity"
                from: 1
                to: 1
                duration: 150
            }
        }
        popEnter: Transition {
            NumberAnimation {
                property: "opacity"
                from: 1
                to: 1
                duration: 120
            }
        }
        popExit: Transition {
            NumberAnimation {
                property: "opacity"
                from: 1
                to: 0
                duration: 120
            }
        }

        Component.onCompleted: Pages.stack = stack
    }

    // The update dialog and snack bar, over every page.
    NyroUpdateLayer {}

    // Back: leaves the current page without a result. Pop-ups above the page
    // take Escape first.
    Shortcut {
        sequences: ["Escape", "Alt+Left", "Back"]
        enabled: stack.depth > 1
        onActivated: Pages.back()
    }
}
