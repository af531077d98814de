pragma ComponentBehavior: Bound
import QtQuick
import Kalvora

// The companion apps page: share the personal details with the maker's other
// applications, see and start updates, and open the other applications, by
// section. The model holds every rule; this file lays out.
Rectangle {
    id: root
    objectName: "nyro-apps-page"
    color: Theme.background

    readonly property bool wide: root.width >= 760

    NyroAppsPageModel {
        id: vm
    }
    Component.onCompleted: vm.start()

    Rectangle {
        id: bar
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        height: 56
        color: Theme.appBar.background

        IconButton {
            id: backButton
            objectName: "backButton"
            anchors.left: parent.left
            anchors.leftMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            iconName: "arrow_back"
            tip: Tr.t("Back")
            iconColor: Theme.appBar.foreground
            onActivated: Pages.back()
        }
        Text {
            objectName: "nyro-apps-title"
            textFormat: Text.PlainText
            anchors.left: backButton.right
            anchors.leftMargin: 8
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            text: Tr.rt("ORVELA apps")
            color: Theme.appBar.foreground
            font.pixelSize: Math.round(Theme.appBar.titleSize)
            font.weight: Theme.appBar.titleWeight
            font.letterSpacing: Theme.appBar.titleLetterSpacing
            elide: Text.ElideRight
            maximumLineCount: 1
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: 1
            color: Theme.appBar.borderColor
        }
    }

    Item {
        id: body
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        clip: true

        HudBackground {}

        HudProgress {
            objectName: "nyro-apps-loading"
            anchors.centerIn: parent
            visible: vm.loading
            running: vm.loading
        }

        CardsPage {
            objectName: "nyro-apps-list"
            anchors.fill: parent
            visible: !vm.loading

            // 1. Connect my apps.
            HudPanel {
                objectName: "nyro-connect-card"
                width: parent.width
                glow: 0.3
                implicitHeight: connectColumn.implicitHeight + 32

                Column {
                    id: connectColumn
                    x: 16
                    y: 16
                    width: parent.width - 32
                    spacing: 10

                    Row {
                        spacing: 10
                        width: parent.width
                        Icon {
                            id: hubIcon
                            anchors.verticalCenter: parent.verticalCenter
                            name: "hub"
                            size: 24
                            color: Theme.accent
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            width: parent.width - hubIcon.width - parent.spacing
                            textFormat: Text.PlainText
                            text: Tr.rt("Connect my ORVELA apps")
                            color: Theme.onSurface
                            font.pixelSize: Theme.type.titleMedium
                            font.weight: Font.Bold
                            wrapMode: Text.Wrap
                        }
                    }
                    Text {
                        width: parent.width
                        textFormat: Text.PlainText
                        text: Tr.rt("Shares these details with every ORVELA app on this device, so you enter them once.")
                        color: Theme.muted
                        font.pixelSize: Theme.type.bodySmall
                        wrapMode: Text.Wrap
                    }
                    Flow {
                        objectName: "nyro-profile-chips"
                        width: parent.width
                        spacing: 8
                        visible: vm.chips.length > 0

                        Repeater {
                            model: vm.chips
                            delegate: Tag {
                                required property string modelData
                                text: modelData
                                color: Theme.accent
                            }
                        }
                    }
                    Text {
                        objectName: "nyro-nothing-to-share"
                        width: parent.width
                        visible: vm.chips.length === 0
                        textFormat: Text.PlainText
                        text: Tr.rt("Nothing to share yet — fill in your details in this app first.")
                        color: Theme.muted
                        font.pixelSize: Theme.type.bodySmall
                        wrapMode: Text.Wrap
                    }
                    Item {
                        width: parent.width
                        height: connectButton.implicitHeight

                        HudButton {
                            id: connectButton
                            objectName: "nyro-connect-button"
                            text: Tr.rt("Connect")
                            iconName: vm.connecting ? "" : "link"
                            enabled: vm.canConnect
                            onClicked: vm.connectApps()
                        }
                        HudProgress {
                            anchors.verticalCenter: connectButton.verticalCenter
                            anchors.left: connectButton.right
                            anchors.leftMargin: 10
                            size: 16
                            visible: vm.connecting
                            running: vm.connecting
                        }
                    }
                }
            }

            // 2. Updates.
            HudPanel {
                objectName: "nyro-updates-card"
                width: parent.width
                glow: 0.3
                implicitHeight: updatesColumn.implicitHeight + 32

                Column {
                    id: updatesColumn
                    x: 16
                    y: 16
                    width: parent.width - 32
                    spacing: 10

                    Item {
                        width: parent.width
                        height: 40

                        Icon {
                            id: updateIcon
                            anchors.left: parent.left
                            anchors.verticalCenter: parent.verticalCenter
                            name: "system_update"
                            size: 24
                            color: Theme.accent
                        }
                        Text {
                            anchors.left: updateIcon.right
                            anchors.leftMargin: 10
                            anchors.right: refresh.left
                            anchors.verticalCenter: parent.verticalCenter
                            textFormat: Text.PlainText
                            text: Tr.rt("Updates")
                            color: Theme.onSurface
                            font.pixelSize: Theme.type.titleMedium
                            font.weight: Font.Bold
                            elide: Text.ElideRight
                        }
                        IconButton {
                            id: refresh
                            objectName: "nyro-updates-refresh"
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            visible: !vm.checking
                            iconName: "refresh"
                            tip: Tr.rt("Check again")
                            onActivated: vm.checkUpdates()
                        }
                        HudProgress {
                            anchors.centerIn: refresh
                            size: 18
                            visible: vm.checking
                            running: vm.checking
                        }
                    }

                    Row {
                        objectName: "nyro-self-update-row"
                        width: parent.width
                        spacing: 12

                        Text {
                            id: selfEmoji
                            anchors.verticalCenter: parent.verticalCenter
                            textFormat: Text.PlainText
                            text: vm.selfEmoji
                            font.pixelSize: Theme.type.headlineSmall
                        }
                        Column {
                            anchors.verticalCenter: parent.verticalCenter
                            width: parent.width - selfEmoji.width - (updateButton.visible ? updateButton.width : selfState.width)
                                   - 2 * parent.spacing
                            Text {
                                width: parent.width
                                textFormat: Text.PlainText
                                text: Tr.rt("This app")
                                color: Theme.onSurface
                                font.pixelSize: Theme.type.bodyLarge
                                font.weight: Font.DemiBold
                                elide: Text.ElideRight
                            }
                            Text {
                                objectName: "nyro-self-update-state"
                                width: parent.width
                                textFormat: Text.PlainText
                                text: NyroUpdates.offeredBuild > 0
                                      ? Tr.rt("Released") + " " + NyroUpdates.offeredDate
                                      : Tr.rt("Up to date")
                                color: Theme.muted
                                font.pixelSize: Theme.type.bodySmall
                                elide: Text.ElideRight
                            }
                        }
                        Icon {
                            id: selfState
                            anchors.verticalCenter: parent.verticalCenter
                            visible: !updateButton.visible
                            name: "check_circle"
                            size: 22
                            color: ScoreStyle.green
                        }
                        HudButton {
                            id: updateButton
                            objectName: "nyro-self-update-button"
                            anchors.verticalCenter: parent.verticalCenter
                            visible: NyroUpdates.offeredBuild > 0
                            text: Tr.rt("Update")
                            iconName: "system_update"
                            enabled: !NyroUpdates.downloading
                            onClicked: NyroUpdates.update()
                        }
                    }

                    Text {
                        objectName: "nyro-all-up-to-date"
                        width: parent.width
                        visible: vm.allUpToDate
                        textFormat: Text.PlainText
                        text: Tr.rt("All your ORVELA apps are up to date.")
                        color: Theme.muted
                        font.pixelSize: Theme.type.bodySmall
                        wrapMode: Text.Wrap
                    }
                }
            }

            // 3. The other applications by section.
            Flow {
                objectName: "nyro-sections"
                width: parent.width
                spacing: 12

                Repeater {
                    model: vm.apps
                    delegate: Item {
                        id: entry
                        required property int kind
                        required property string appId
                        required property string emoji
                        required property string title
                        required property string subtitle
                        required property int count
                        required property bool available

                        readonly property bool header: entry.kind === NyroAppsListModel.Header

                        objectName: entry.header ? "nyro-section-header" : "nyro-app-tile-" + entry.appId
                        width: entry.header || !root.wide ? parent.width : (parent.width - 12) / 2
                        height: entry.header ? headerColumn.implicitHeight + 8 : Math.max(76, tileRow.implicitHeight + 24)

                        // A section header: emoji, title, the count pill, then the description.
                        Column {
                            id: headerColumn
                            visible: entry.header
                            y: 8
                            width: parent.width
                            spacing: 2

                            Row {
                                spacing: 10
                                Text {
                                    anchors.verticalCenter: parent.verticalCenter
                                    textFormat: Text.PlainText
                                    text: entry.emoji
                                    font.pixelSize: Theme.type.headlineSmall
                                }
                                Text {
                                    anchors.verticalCenter: parent.verticalCenter
                                    textFormat: Text.PlainText
                                    text: entry.title
                                    color: Theme.onSurface
                                    font.pixelSize: Theme.type.titleMedium
                                    font.weight: Font.Bold
                                }
                                Tag {
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: String(entry.count)
                                    color: Theme.secondary
                                }
                            }
                            Text {
                                x: 38
                                width: parent.width - x
                                textFormat: Text.PlainText
                                text: entry.subtitle
                                color: Theme.muted
                                font.pixelSize: Theme.type.bodySmall
                                wrapMode: Text.Wrap
                            }
                        }

                        // An application's tile.
                        HudPanel {
                            anchors.fill: parent
                            visible: !entry.header
                            glow: tileArea.containsMouse ? 0.45 : 0.2

                            Row {
                                id: tileRow
                                x: 14
                                anchors.verticalCenter: parent.verticalCenter
                                width: parent.width - 28
                                spacing: 12

                                Text {
                                    id: tileEmoji
                                    anchors.verticalCenter: parent.verticalCenter
                                    textFormat: Text.PlainText
                                    text: entry.emoji
                                    font.pixelSize: Theme.type.headlineMedium
                                }
                                Column {
                                    anchors.verticalCenter: parent.verticalCenter
                                    width: parent.width - tileEmoji.width - openIcon.width - 2 * parent.spacing
                                    spacing: 2
                                    Text {
                                        width: parent.width
                                        textFormat: Text.PlainText
                                        text: entry.title
                                        color: Theme.onSurface
                                        font.pixelSize: Theme.type.bodyLarge
                                        font.weight: Font.Bold
                                        elide: Text.ElideRight
                                    }
                                    Text {
                                        width: parent.width
                                        textFormat: Text.PlainText
                                        text: entry.subtitle
                                        color: Theme.muted
                                        font.pixelSize: Theme.type.bodySmall
                                        wrapMode: Text.Wrap
                                        maximumLineCount: 3
                                        elide: Text.ElideRight
                                    }
                                }
                                Icon {
                                    id: openIcon
                                    anchors.verticalCenter: parent.verticalCenter
                                    name: "open_in_new"
                                    size: 20
                                    visible: entry.available
                                    color: Theme.muted
                                }
                            }
                            MouseArea {
                                id: tileArea
                                anchors.fill: parent
                                hoverEnabled: true
                                cursorShape: Qt.PointingHandCursor
                                onClicked: vm.openApp(entry.appId)
                            }
                            Accessible.role: Accessible.Button
                            Accessible.name: entry.title
                        }
                    }
                }
            }
        }

        // A short message after Connect or a failed open.
        Rectangle {
            objectName: "nyro-apps-message"
            visible: vm.message !== ""
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 20
            width: Math.min(parent.width - 32, messageText.implicitWidth + 32)
            height: messageText.implicitHeight + 20
            radius: 8
            color: Theme.inverseSurface

            Text {
                id: messageText
                anchors.centerIn: parent
                width: Math.min(implicitWidth, parent.parent.width - 64)
                textFormat: Text.PlainText
                text: vm.message
                color: Theme.inverseOnSurface
                font.pixelSize: Theme.type.bodyMedium
                wrapMode: Text.Wrap
            }
        }
    }
}
