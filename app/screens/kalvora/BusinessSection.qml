pragma ComponentBehavior: Bound
import QtQuick
import Kalvora

// The business alignment, as a section of the reading page.
KalvoraBusiness {
    id: root
    required property KalvoraViewModel page

    objectName: "businessCard"
    business: root.page.business
}
