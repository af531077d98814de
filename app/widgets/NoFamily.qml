pragma ComponentBehavior: Bound
import QtQuick
import Kalvora

// Stands in for a reading while the family has no members: the hint and a
// button that takes the user to the Family tab (it does not open the form).
Item {
    id: root
    // The button was pressed.
    signal addMember()

    implicitWidth: column.implicitWidth
    implicitHeight: column.implicitHeight

    Column {
        id: column
        anchors.centerIn: parent
        width: Math.min(root.width - 32, 420)
        spacing: 4

        EmptyState {
            width: column.width
            icon: "groups"
            text: Tr.t("Add at least one family member above and reveal the kalvora scores.")
        }
        HudButton {
            id: addButton
            objectName: "noFamilyButton"
            anchors.horizontalCenter: parent.horizontalCenter
            kind: "filled"
            iconName: "person_add"
            text: Tr.t("Add family member")
            focus: true
            Accessible.name: addButton.text
            Keys.onReturnPressed: addButton.clicked()
            Keys.onEnterPressed: addButton.clicked()
            onClicked: root.addMember()
        }
    }
}
