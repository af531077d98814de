pragma ComponentBehavior: Bound
import QtQuick
import Kalvora

// The Vaastu findings, as a section of the reading page.
KalvoraVaastu {
    id: root
    required property KalvoraViewModel page

    objectName: "vaastuCard"
    members: root.page.vaastu
}
