pragma ComponentBehavior: Bound
import QtQuick
import Kalvora

// The application frame: every page is drawn inside it.
Item {
    id: root

    HomeShell {
        anchors.fill: parent
    }
}
