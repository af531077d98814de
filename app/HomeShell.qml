import QtQuick
import Kalvora

// No bound components here: a Loader may not instantiate them in Qt 6.4.
// The one top-level screen: the application bar with the title and the
// language menu, the three tabs as a rail (wide windows) or a bottom bar
// (narrow ones), and the current tab's screen over the page background.
Rectangle {
    id: root

    readonly property bool wide: KalvoraApp.isWide(root.width)

    color: Theme.background

    // A sign-in asked for anywhere opens the sign-in page over the shell.
    Connections {
        target: NyroAccess
        function onSignInPageRequested() {
            Pages.open(Qt.resolvedUrl("widgets/SignInPage.qml"), {});
        }
    }

    HudAppBar {
        id: appBar
        objectName: "appBar"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        symbol: "🌟"
        title: root.wide ? KalvoraApp.wideTitle : KalvoraApp.narrowTitle

        NyroAppsButton {}
        LanguageButton {
            objectName: "languageButton"
        }
        NyroHelpButton {}
    }

    HudNavRail {
        id: rail
        objectName: "navRail"
        visible: root.wide
        anchors.top: appBar.bottom
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        width: root.wide ? implicitWidth : 0
        model: KalvoraApp.tabs
        currentIndex: KalvoraApp.tab
        onSelected: index => KalvoraApp.goToTab(index)
    }

    HudDivider {
        id: railDivider
        visible: root.wide
        vertical: true
        anchors.top: appBar.bottom
        anchors.bottom: parent.bottom
        anchors.left: rail.right
        width: root.wide ? 1 : 0
    }

    Item {
        id: body
        objectName: "tabBody"
        anchors.top: appBar.bottom
        anchors.left: railDivider.right
        anchors.right: parent.right
        anchors.bottom: root.wide ? parent.bottom : bar.top
        clip: true

        HudBackground {}

        // Keyed by the tab index: switching tabs drops the previous screen
        // and builds the new one afresh.
        Loader {
            id: screenLoader
            objectName: "screenLoader"
            anchors.fill: parent
            sourceComponent: KalvoraApp.tab === 1 ? kalvoraScreen : KalvoraApp.tab === 2 ? forecastScreen : familyScreen
        }
    }

    HudNavBar {
        id: bar
        objectName: "navBar"
        visible: !root.wide
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: root.wide ? 0 : implicitHeight
        model: KalvoraApp.tabs
        currentIndex: KalvoraApp.tab
        onSelected: index => KalvoraApp.goToTab(index)
    }

    // Data that could not be read at start and was kept aside: what and
    // where, over the bottom of the screen until dismissed.
    Rectangle {
        id: rescueNotice
        objectName: "rescueNotice"
        visible: KalvoraApp.rescueNotice.shown
        anchors.left: body.left
        anchors.right: body.right
        anchors.bottom: body.bottom
        anchors.margins: 16
        height: noticeRow.implicitHeight + 24
        color: Theme.notice.background
        radius: Theme.notice.radius
        border.color: Theme.notice.borderColor
        border.width: 1

        Row {
            id: noticeRow
            x: 14
            y: 12
            width: parent.width - 28
            spacing: 10

            Icon {
                id: noticeIcon
                name: "report_problem"
                size: 22
                color: ScoreStyle.amber
            }
            Text {
                objectName: "rescueNoticeText"
                width: noticeRow.width - noticeIcon.width - noticeDismiss.width - 2 * noticeRow.spacing
                text: KalvoraApp.rescueNotice.text
                textFormat: Text.PlainText
                color: Theme.notice.text
                font.pixelSize: Theme.type.bodyLarge
                wrapMode: Text.WrapAtWordBoundaryOrAnywhere
            }
            HudButton {
                id: noticeDismiss
                objectName: "rescueNoticeDismiss"
                anchors.verticalCenter: parent.verticalCenter
                kind: "text"
                text: Tr.t("OK")
                onClicked: KalvoraApp.rescueNotice.dismiss()
            }
        }
    }

    Component {
        id: familyScreen
        FamilyScreen {
            family: KalvoraApp.family
            onReveal: KalvoraApp.goToTab(1)
        }
    }
    Component {
        id: kalvoraScreen
        KalvoraScreen {
            family: KalvoraApp.family
            service: KalvoraApp.service
            onOpenFamily: KalvoraApp.goToTab(0)
        }
    }
    Component {
        id: forecastScreen
        ForecastScreen {
            family: KalvoraApp.family
            service: KalvoraApp.service
            onOpenFamily: KalvoraApp.goToTab(0)
        }
    }
}
