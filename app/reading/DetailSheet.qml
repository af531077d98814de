pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Kalvora

// The detail sheet of a score: title, band and score, then the why,
// reading (or prediction), do, don't and remedy rows that have a text, and
// a Back button. Opened by Sheets; at most 80 % of the window high, the
// rest scrolls. Closed by Back, Escape, a click on the scrim or a drag
// downwards.
HudSheet {
    id: root
    // What Sheets hands it when it opens the sheet.
    property sheetView content

    objectName: "detailSheet"
    title: root.content.title
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    height: Math.min(root.topPadding + root.bottomPadding + column.implicitHeight,
                     (root.parent ? root.parent.height : 600) * 0.8)

    Flickable {
        id: flick
        objectName: "sheetFlick"
        anchors.fill: parent
        clip: true
        contentWidth: width
        contentHeight: column.implicitHeight
        interactive: contentHeight > height
        boundsBehavior: Flickable.StopAtBounds
        focus: true
        Keys.onBackPressed: root.close()
        ScrollBar.vertical: ScrollBar {
            policy: flick.interactive ? ScrollBar.AsNeeded : ScrollBar.AlwaysOff
        }

        Column {
            id: column
            width: flick.width
            spacing: 10

            SpokenText {
                objectName: "sheetTitle"
                heading: true
                width: column.width
                textFormat: Text.PlainText
                text: root.content.title
                color: Theme.titleMedium.color
                font.pixelSize: Theme.type.titleLarge
                font.weight: 800
                wrapMode: Text.Wrap
            }
            SpokenText {
                objectName: "sheetScore"
                width: column.width
                textFormat: Text.PlainText
                text: root.content.scoreLine
                color: Theme.muted
                font.pixelSize: Theme.type.bodySmall
                wrapMode: Text.Wrap
            }
            Repeater {
                model: root.content.rows

                SpokenText {
                    id: rowText
                    required property sheetRow modelData
                    objectName: "sheetRow_" + rowText.modelData.key
                    width: column.width
                    textFormat: Text.StyledText
                    spoken: rowText.modelData.label + ": " + rowText.modelData.text
                    text: "<b><font color=\"" + (rowText.modelData.muted ? Theme.muted : rowText.modelData.color) + "\">"
                          + rowText.modelData.labelHtml + "</font></b>" + rowText.modelData.textHtml
                    color: Theme.onSurface
                    font.pixelSize: Theme.type.bodyLarge
                    lineHeight: 1.4
                    wrapMode: Text.Wrap
                }
            }
            Item {
                width: column.width
                height: back.implicitHeight

                HudButton {
                    id: back
                    objectName: "sheetBack"
                    anchors.right: parent.right
                    kind: "text"
                    iconName: "arrow_back"
                    text: root.content.back
                    onClicked: root.close()
                }
            }
        }
    }

    // A drag downwards anywhere the text does not scroll: past a quarter of
    // the sheet (or 80 pixels) it closes, otherwise it springs back.
    DragHandler {
        id: drag
        parent: root.background
        target: null
        xAxis.enabled: false
        onTranslationChanged: {
            if (drag.active)
                root.offset = Math.max(0, drag.translation.y);
        }
        onActiveChanged: {
            if (drag.active)
                return;
            if (root.offset > Math.min(80, root.height / 4))
                root.close();
            else
                root.offset = 0;
        }
    }
}
