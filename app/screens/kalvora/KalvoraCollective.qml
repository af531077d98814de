pragma ComponentBehavior: Bound
import QtQuick
import Kalvora

// The family's collective score: the average in a glowing ring, the band
// and total, the note and one tag per pillar.
HudPanel {
    id: root
    // KalvoraViewModel.collective.
    required property collectiveCard card

    tint: root.card.color
    glow: 0.45
    radius: 18
    implicitHeight: Math.max(ring.height, details.implicitHeight) + 36

    GlowBox {
        id: ring
        objectName: "collectiveRing"
        x: 18
        y: 18
        width: 92
        height: 92
        radius: 46
        color: Theme.alpha(root.card.color, 0.08)
        borderColor: root.card.color
        borderWidth: 2
        glowColor: root.card.color
        glowStrength: 0.6

        // Both lines shrink together to fit the ring.
        Column {
            id: avgColumn
            anchors.centerIn: parent
            scale: Math.min(1, (ring.width - 18) / Math.max(1, avgColumn.implicitWidth))
            spacing: 0

            GlowText {
                objectName: "collectiveAvg"
                anchors.horizontalCenter: parent.horizontalCenter
                text: root.card.avg
                color: root.card.color
                pixelSize: Theme.type.displayMedium
            }
            SpokenText {
                anchors.horizontalCenter: parent.horizontalCenter
                textFormat: Text.PlainText
                text: Tr.t("avg /10")
                // The number above it is painted, not read.
                spoken: root.card.avg + " " + Tr.t("avg /10")
                color: Theme.muted
                font.pixelSize: Theme.type.labelSmall
            }
        }
    }

    Column {
        id: details
        x: ring.x + ring.width + 18
        y: 18
        width: root.width - x - 18
        spacing: 6

        SpokenText {
            width: details.width
            textFormat: Text.PlainText
            text: Tr.t("Collective Family Kalvora").toUpperCase()
            heading: true
            spoken: Tr.t("Collective Family Kalvora")
            color: Theme.muted
            font.pixelSize: Theme.type.labelSmall
            font.weight: 700
            font.letterSpacing: 1.1
            wrapMode: Text.Wrap
        }
        SpokenText {
            objectName: "collectiveBand"
            width: details.width
            textFormat: Text.PlainText
            text: root.card.bandLine
            color: root.card.color
            font.pixelSize: Theme.type.headlineLarge
            font.weight: 800
            wrapMode: Text.Wrap
        }
        SpokenText {
            width: details.width
            textFormat: Text.PlainText
            text: root.card.note
            color: Theme.onSurface
            font.pixelSize: Theme.type.bodyLarge
            wrapMode: Text.Wrap
        }
        Flow {
            width: details.width
            spacing: 6

            Repeater {
                model: root.card.tags

                Tag {
                    id: tag
                    required property scoreTag modelData
                    text: tag.modelData.text
                    color: tag.modelData.color
                }
            }
        }
    }
}
