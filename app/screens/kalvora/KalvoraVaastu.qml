pragma ComponentBehavior: Bound
import QtQuick
import Kalvora

// Vaastu defects found in the members' premises, with their remedies.
SectionCard {
    id: root
    // KalvoraViewModel.vaastu.
    required property VaastuModel members

    icon: "warning"
    title: Tr.t("Vaastu doshas in premises")

    Column {
        width: parent.width
        spacing: 10

        Repeater {
            model: root.members

            Column {
                id: memberBlock
                required property string name
                required property list<var> findings
                // A delegate has no parent yet while it is being created.
                width: parent ? parent.width : 0
                spacing: 6

                SpokenLabel {
                    width: memberBlock.width
                    text: memberBlock.name
                    color: Theme.onSurface
                    font.pixelSize: Theme.type.bodyLarge
                    font.weight: 800
                }
                Repeater {
                    model: memberBlock.findings

                    HudPanel {
                        id: finding
                        required property vaastuNote modelData
                        objectName: "vaastuFinding"
                        width: memberBlock.width
                        implicitHeight: findingText.implicitHeight + 20
                        tint: ScoreStyle.amber
                        glow: 0.25
                        radius: 10

                        SpokenText {
                            id: findingText
                            x: 12
                            y: 10
                            width: finding.width - 24
                            text: finding.modelData.html
                            textFormat: Text.StyledText
                            color: Theme.onSurface
                            font.pixelSize: Theme.type.bodyMedium
                            wrapMode: Text.Wrap
                        }
                    }
                }
            }
        }
    }
}
