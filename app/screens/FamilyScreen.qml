pragma ComponentBehavior: Bound
import QtQuick
import Kalvora

// The Family tab. Stands as a placeholder until the family screens are built.
Item {
    id: root
    // Opens the Kalvora tab.
    signal reveal()

    EmptyState {
        anchors.centerIn: parent
        width: Math.min(root.width - 32, 420)
        icon: "groups"
        text: Tr.t("This screen is being prepared.")
    }
}
