pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Kalvora

// One member on the Family tab: a glowing panel (rose for the family head,
// violet for the others) with the avatar, the name, the tags and the menu
// button. Tapping it (or Enter/Space) asks to edit the member.
T.AbstractButton {
    id: root
    required property int index
    required property string memberId
    required property var member
    required property string name
    required property string avatar
    required property bool isHead
    required property color tint
    required property list<var> tags
    // Date, time and city of birth and what the tags mark, for screen readers.
    required property string details

    // The menu button was pressed; the screen opens its menu there.
    signal menuRequested(Item button)

    objectName: "memberTile_" + root.index
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    padding: 12
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: Math.max(implicitContentHeight, 44) + topPadding + bottomPadding

    Accessible.role: Accessible.Button
    Accessible.name: root.name
    Accessible.description: root.details
    Keys.onReturnPressed: root.clicked()
    Keys.onEnterPressed: root.clicked()

    background: HudPanel {
        glow: 0.15
        radius: 12
        tint: root.tint

        Rectangle {
            anchors.fill: parent
            radius: 12
            color: Theme.alpha(root.tint, root.pressed ? Theme.state.pressed : Theme.state.hoverSubtle)
            visible: root.pressed || root.hovered
        }
        Rectangle {
            anchors.fill: parent
            radius: 12
            color: "transparent"
            border.width: 2
            border.color: root.tint
            visible: root.visualFocus
        }
    }

    rightPadding: 12 + menuButton.width + 8

    contentItem: Row {
        spacing: 12

        Rectangle {
            objectName: "memberAvatar"
            anchors.verticalCenter: parent.verticalCenter
            width: 44
            height: 44
            radius: 22
            color: Theme.alpha(root.tint, 0.2)

            Text {
                objectName: "memberAvatarText"
                anchors.centerIn: parent
                textFormat: Text.PlainText
                text: root.avatar
                color: Theme.onSurface
                font.pixelSize: Theme.type.headlineSmall
                font.weight: 900
            }
        }

        Column {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 44 - parent.spacing
            spacing: 6

            Text {
                objectName: "memberName"
                width: parent.width
                textFormat: Text.PlainText
                text: root.name
                color: Theme.onSurface
                font.pixelSize: Theme.type.titleSmall
                font.weight: Font.Bold
                elide: Text.ElideRight
            }
            Flow {
                objectName: "memberTags"
                width: parent.width
                spacing: 6

                Repeater {
                    model: root.tags
                    delegate: Tag {
                        required property memberTag modelData
                        text: modelData.text
                        color: modelData.color
                    }
                }
            }
        }
    }

    T.ToolButton {
        id: menuButton
        objectName: "memberMenuButton_" + root.index
        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        implicitWidth: 40
        implicitHeight: 40
        focusPolicy: Qt.StrongFocus
        hoverEnabled: true
        onClicked: root.menuRequested(menuButton)
        Keys.onReturnPressed: menuButton.clicked()
        Keys.onEnterPressed: menuButton.clicked()

        T.ToolTip.visible: menuButton.hovered
        T.ToolTip.delay: 600
        T.ToolTip.text: Tr.t("More")
        Accessible.role: Accessible.ButtonMenu
        // Each tile has one: the name tells them apart.
        Accessible.name: Tr.t("More options for %1").arg(root.name)

        contentItem: Icon {
            name: "more_vert"
            size: 22
            color: Theme.muted
        }
        background: Rectangle {
            radius: 20
            color: menuButton.pressed ? Theme.alpha(Theme.onSurface, Theme.state.pressedStrong) : (menuButton.hovered || menuButton.visualFocus ? Theme.alpha(Theme.onSurface, Theme.state.hover) : "transparent")
            border.width: menuButton.visualFocus ? 1 : 0
            border.color: Theme.accent
        }
    }
}
