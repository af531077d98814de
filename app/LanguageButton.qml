pragma ComponentBehavior: Bound
import QtQuick
import Kalvora
import QtQuick.Controls.Basic

// The language menu of the application bar: a translation icon with the
// short label of the current language; the menu lists every language by its
// native name, the current one checked.
ToolButton {
    id: root

    implicitHeight: 40
    leftPadding: 10
    rightPadding: 12
    hoverEnabled: true
    onClicked: menu.open()

    ToolTip.visible: root.hovered
    ToolTip.delay: 600
    ToolTip.text: Tr.t("Language")
    Accessible.name: Tr.t("Language")

    contentItem: Row {
        spacing: 6
        Icon {
            anchors.verticalCenter: parent.verticalCenter
            name: "translate"
            size: 20
            color: Theme.onSurface
        }
        Text {
            objectName: "languageShortLabel"
            anchors.verticalCenter: parent.verticalCenter
            text: I18n.shortLabel
            color: Theme.onSurface
            font.pixelSize: 12
            font.weight: Font.DemiBold
        }
    }
    background: Rectangle {
        radius: 20
        color: root.hovered ? Theme.alpha(Theme.onSurface, 0.08) : "transparent"
    }

    HudMenu {
        id: menu
        objectName: "languageMenu"
        y: root.height

        Repeater {
            model: I18n.languages
            delegate: HudMenuItem {
                required property var modelData
                objectName: "languageItem_" + modelData.code
                checkable: true
                checked: modelData.code === I18n.lang
                text: modelData.nativeName
                onTriggered: I18n.setLang(modelData.code)
            }
        }
    }
}
