pragma ComponentBehavior: Bound
import QtQuick
import Kalvora

// The Kalvora tab. Stands as a placeholder until the reading views are built.
Item {
    id: root
    // Opens the Family tab (offered when the family is empty).
    signal openFamily()

    NoFamily {
        objectName: "noFamily"
        anchors.fill: parent
        visible: KalvoraApp.family.memberCount === 0
        onAddMember: root.openFamily()
    }

    EmptyState {
        anchors.centerIn: parent
        width: Math.min(root.width - 32, 420)
        visible: KalvoraApp.family.memberCount > 0
        icon: "auto_awesome"
        text: Tr.t("This screen is being prepared.")
    }
}
