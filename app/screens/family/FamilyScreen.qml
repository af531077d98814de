pragma ComponentBehavior: Bound
import QtQuick
import Kalvora

// The Family tab: the banner, the members with their tiles, the business
// and the button that opens the reading.
Item {
    id: root
    // Opens the Kalvora tab.
    signal reveal()

    // The member whose menu or removal dialog is open.
    required property Family family
    property string pendingId: ""
    property string pendingName: ""
    property bool pendingIsHead: false
    property var pendingMember

    // Opens the member form for `member` (a Member), or for a new member
    // when it is null; a saved member is put into the family.
    function editMember(member: var): void {
        Pages.open(Qt.resolvedUrl("../member_form/MemberForm.qml"), {
            member: member ?? null,
            done: saved => screenModel.put(saved)
        });
    }

    function openMenu(tile: MemberTile, button: Item): void {
        root.pendingId = tile.memberId;
        root.pendingName = tile.name;
        root.pendingIsHead = tile.isHead;
        root.pendingMember = tile.member;
        memberMenu.parent = button;
        memberMenu.x = button.width - memberMenu.width;
        memberMenu.y = button.height;
        memberMenu.open();
        // The list of a hidden menu keeps its old layout when an entry
        // appears or goes.
        (memberMenu.contentItem as ListView).forceLayout();
    }

    FamilyScreenModel {
        id: screenModel
        family: root.family
    }

    CardsPage {
        id: page
        objectName: "familyPage"
        anchors.fill: parent

        // Banner.
        GlowBox {
            objectName: "familyBanner"
            width: parent.width
            implicitHeight: bannerText.implicitHeight + 40
            radius: 16
            color: "#2E1065"
            endColor: "#831843"
            diagonal: true

            Column {
                id: bannerText
                x: 20
                y: 20
                width: parent.width - 40
                spacing: 8

                SpokenText {
                    objectName: "bannerTitle"
                    heading: true
                    width: parent.width
                    textFormat: Text.PlainText
                    text: Tr.t("Individual & Collective Family Kalvora")
                    color: "#FFFFFF"
                    font.pixelSize: Theme.type.headlineMedium
                    font.weight: 900
                    wrapMode: Text.Wrap
                }
                SpokenText {
                    objectName: "bannerText"
                    width: parent.width
                    textFormat: Text.PlainText
                    text: Tr.t("Add each family member. Every member is scored out of 10 on Health, Wealth, Relationship and Spirituality — from Numerology, Astro and Vaastu — then rolled up into the Collective Kalvora of the whole family, with daily, monthly and 50-year forecasts.")
                    color: Theme.alpha("#FFFFFF", 0.85)
                    font.pixelSize: Theme.type.bodyLarge
                    lineHeight: 1.2
                    wrapMode: Text.Wrap
                }
            }
        }

        AccountCard {
            width: parent.width
        }

        SectionCard {
            id: membersCard
            objectName: "membersCard"
            width: parent.width
            icon: "groups"
            title: screenModel.membersTitle

            SpokenText {
                objectName: "membersHint"
                visible: screenModel.memberCount === 0
                width: parent.width
                bottomPadding: 12
                textFormat: Text.PlainText
                text: Tr.t("Add at least one family member above and reveal the kalvora scores.")
                color: Theme.muted
                font.pixelSize: Theme.type.bodySmall
                wrapMode: Text.Wrap
            }

            Column {
                width: parent.width
                spacing: 8
                bottomPadding: screenModel.memberCount > 0 ? 8 : 0

                Repeater {
                    model: screenModel.members
                    delegate: MemberTile {
                        id: tile
                        width: membersCard.width - 32
                        onClicked: root.editMember(tile.member)
                        onMenuRequested: button => root.openMenu(tile, button)
                    }
                }
            }

            HudButton {
                id: addButton
                objectName: "addMemberButton"
                kind: "outlined"
                iconName: "person_add"
                text: Tr.t("Add family member")
                enabled: screenModel.canAdd
                Accessible.name: addButton.text
                // This Qt tells screen readers a disabled button is usable:
                // say why it is not.
                Accessible.description: addButton.enabled ? "" : Tr.t("A family has at most 10 members.")
                Keys.onReturnPressed: addButton.clicked()
                Keys.onEnterPressed: addButton.clicked()
                onClicked: root.editMember(null)
            }
        }

        BusinessCard {
            width: parent.width
            screenModel: screenModel
        }

        HudButton {
            id: revealButton
            objectName: "revealButton"
            width: parent.width
            kind: "filled"
            iconName: "auto_awesome"
            textSize: Theme.type.titleMedium
            text: Tr.t("Reveal Kalvora") + " →"
            enabled: screenModel.canReveal
            Accessible.name: revealButton.text
            Accessible.description: revealButton.enabled ? "" : Tr.t("Add a family member first")
            Keys.onReturnPressed: revealButton.clicked()
            Keys.onEnterPressed: revealButton.clicked()
            onClicked: root.reveal()
        }

        // Follows the sign-in.
        SpokenText {
            objectName: "privacyNote"
            width: parent.width
            textFormat: Text.PlainText
            text: Tr.t(NyroAccess.privacyNote)
            color: Theme.muted
            font.pixelSize: Theme.type.bodySmall
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
    }

    HudMenu {
        id: memberMenu
        objectName: "memberMenu"

        HudMenuItem {
            objectName: "menuEdit"
            text: Tr.t("Edit")
            iconName: "edit"
            onTriggered: root.editMember(root.pendingMember)
        }
        HudMenuItem {
            id: makeHeadItem
            objectName: "menuMakeHead"
            // Offered on the other members only.
            visible: !root.pendingIsHead
            enabled: !root.pendingIsHead
            height: visible ? implicitHeight : 0
            text: Tr.t("Make family head")
            iconName: "star"
            onTriggered: screenModel.makeHead(root.pendingId)
        }
        HudMenuItem {
            objectName: "menuRemove"
            text: Tr.t("Remove")
            iconName: "delete"
            onTriggered: removeDialog.open()
        }
    }

    HudDialog {
        id: removeDialog
        objectName: "removeDialog"
        parent: root
        title: Tr.t("Remove this member?")
        focus: true
        // Only the Remove button answers yes; Escape, a click outside and
        // Cancel leave the member.
        onAccepted: screenModel.remove(root.pendingId)
        onOpened: cancelButton.forceActiveFocus()

        SpokenText {
            objectName: "removeDialogName"
            width: parent.width
            textFormat: Text.PlainText
            text: root.pendingName
            color: Theme.onSurface
            font.pixelSize: Theme.type.titleSmall
            wrapMode: Text.Wrap
        }

        footer: Row {
            layoutDirection: Qt.RightToLeft
            padding: 16
            spacing: 8

            HudButton {
                id: confirmButton
                objectName: "removeConfirm"
                kind: "filled"
                text: Tr.t("Remove")
                Accessible.name: confirmButton.text
                Keys.onReturnPressed: confirmButton.clicked()
                Keys.onEnterPressed: confirmButton.clicked()
                onClicked: removeDialog.accept()
            }
            HudButton {
                id: cancelButton
                objectName: "removeCancel"
                kind: "text"
                text: Tr.t("Cancel")
                Accessible.name: cancelButton.text
                Keys.onReturnPressed: cancelButton.clicked()
                Keys.onEnterPressed: cancelButton.clicked()
                onClicked: removeDialog.reject()
            }
        }
    }
}
