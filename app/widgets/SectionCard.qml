pragma ComponentBehavior: Bound
import QtQuick
import Kalvora

// A titled panel: a glowing accent bar, an optional icon and the title in
// capitals, then the content. Content items stack in a column whose width
// they can bind to (width: parent.width).
HudPanel {
    id: root
    required property string title
    property string icon: ""
    default property alias content: body.data

    glow: 0.35
    implicitWidth: column.implicitWidth + 32
    implicitHeight: column.implicitHeight + 30

    Column {
        id: column
        x: 16
        y: 14
        width: root.width - 32
        spacing: 12

        Row {
            id: header
            objectName: "sectionHeader"
            width: column.width

            GlowBox {
                objectName: "sectionBar"
                anchors.verticalCenter: parent.verticalCenter
                width: 4
                height: 18
                radius: 2
                color: "#FB7185"
                endColor: Theme.secondary
                glowColor: "#FB7185"
                glowStrength: 0.5
            }
            Item {
                width: 10
                height: 1
            }
            Icon {
                objectName: "sectionIcon"
                anchors.verticalCenter: parent.verticalCenter
                visible: root.icon !== ""
                name: root.icon
                size: 18
                color: "#FB7185"
            }
            Item {
                visible: root.icon !== ""
                width: 8
                height: 1
            }
            // Laid out once for every page that shows the same title: titles
            // often begin with a colour emoji, which this Qt decodes afresh
            // each time a text is set.
            SpokenLabel {
                objectName: "sectionTitle"
                anchors.verticalCenter: parent.verticalCenter
                width: header.width - x
                // Scripts without letter case (the Indic ones) stay as written.
                text: root.title.toUpperCase()
                color: Theme.titleMedium.color
                font.pixelSize: Theme.type.bodyLarge
                font.weight: 800
                font.letterSpacing: 1.1
                heading: true
                spoken: root.title
            }
        }

        Column {
            id: body
            objectName: "sectionBody"
            width: column.width
        }
    }
}
