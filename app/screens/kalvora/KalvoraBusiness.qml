pragma ComponentBehavior: Bound
import QtQuick
import Kalvora

// How well the business's names and numbers match the head's lucky numbers.
SectionCard {
    id: root
    // KalvoraViewModel.business.
    required property businessCard business

    title: "🏢 " + Tr.t("Business & Brand Alignment")

    Column {
        width: parent.width
        spacing: 12

        SpokenText {
            objectName: "businessHead"
            width: parent.width
            textFormat: Text.PlainText
            text: root.business.head
            color: Theme.muted
            font.pixelSize: Theme.type.bodySmall
            wrapMode: Text.Wrap
        }

        Repeater {
            model: root.business.lines

            Column {
                id: block
                required property alignmentRow modelData
                objectName: "alignmentLine"
                // A delegate has no parent yet while it is being created.
                width: parent ? parent.width : 0
                spacing: 4

                Flow {
                    width: block.width
                    spacing: 6

                    SpokenLabel {
                        text: block.modelData.title
                        color: Theme.onSurface
                        font.pixelSize: Theme.type.bodyLarge
                        font.weight: 700
                    }
                    SpokenText {
                        textFormat: Text.PlainText
                        text: block.modelData.detail
                        color: Theme.onSurface
                        font.pixelSize: Theme.type.bodySmall
                    }
                    Tag {
                        objectName: "alignmentTag"
                        text: block.modelData.tag
                        color: block.modelData.tagColor
                    }
                }
                SpokenText {
                    objectName: "alignmentTip"
                    visible: block.modelData.tip !== ""
                    width: block.width
                    textFormat: Text.PlainText
                    text: block.modelData.tip
                    color: Theme.muted
                    font.pixelSize: Theme.type.bodySmall
                    wrapMode: Text.Wrap
                }
            }
        }
    }
}
