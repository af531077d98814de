pragma ComponentBehavior: Bound
import QtQuick
import Kalvora

// One block of the draft: its label, the edited marker, the block menu and
// the editor of its type.
Rectangle {
    id: root

    required property AcharyaEditor editor
    required property int index
    required property string kind
    required property string label
    required property bool edited
    required property string text
    required property string textKey
    required property string subtitle
    required property string subtitleKey
    required property list<var> lines
    required property string linesText
    required property string linesKey
    required property list<var> rows

    readonly property color amber: "#FFB23F"

    implicitHeight: column.implicitHeight + 20
    radius: 12
    color: Theme.alpha(Theme.onSurface, 0.04)
    border.width: root.edited ? 1.5 : 0
    border.color: root.amber

    Column {
        id: column
        x: 12
        y: 8
        width: root.width - 24
        spacing: 8

        Item {
            width: column.width
            height: menuButton.height

            Text {
                objectName: "blockLabel"
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - menuButton.width
                textFormat: Text.PlainText
                text: root.label + (root.edited ? " · " + Tr.t("edited") : "")
                color: root.edited ? root.amber : Theme.muted
                font.pixelSize: Theme.type.labelSmall
                font.weight: 600
                elide: Text.ElideRight
            }
            IconButton {
                id: menuButton
                objectName: "blockMenuButton"
                anchors.right: parent.right
                iconName: "more_vert"
                tip: Tr.t("More")
                onActivated: blockMenu.popup()
            }
            HudMenu {
                id: blockMenu
                HudMenuItem {
                    objectName: "blockMoveUp"
                    text: Tr.t("Move up")
                    iconName: "arrow_upward"
                    onTriggered: root.editor.moveUp(root.index)
                }
                HudMenuItem {
                    objectName: "blockMoveDown"
                    text: Tr.t("Move down")
                    iconName: "arrow_downward"
                    onTriggered: root.editor.moveDown(root.index)
                }
                HudMenuItem {
                    objectName: "blockAddParagraph"
                    text: "＋ " + Tr.t("Paragraph")
                    onTriggered: root.editor.insertParagraph(root.index)
                }
                HudMenuItem {
                    objectName: "blockAddHeading"
                    text: "＋ " + Tr.t("Heading")
                    onTriggered: root.editor.insertHeading(root.index)
                }
                HudMenuItem {
                    objectName: "blockRemove"
                    text: Tr.t("Remove")
                    iconName: "delete"
                    onTriggered: root.editor.remove(root.index)
                }
            }
        }

        // Heading, section, paragraph.
        DraftField {
            objectName: "field-" + root.textKey
            visible: root.kind === "h2" || root.kind === "hsec" || root.kind === "p"
            width: column.width
            key: root.kind === "h2" || root.kind === "hsec" || root.kind === "p" ? root.textKey : ""
            initial: root.text
            minLines: root.kind === "p" ? 6 : 2
            bold: root.kind !== "p"
            onEdited: text => root.editor.setText(root.index, 1, text)
        }

        // List: one field per line.
        Column {
            visible: root.kind === "bul"
            width: column.width
            spacing: 4

            Repeater {
                model: root.kind === "bul" ? root.lines : []

                Row {
                    id: lineRow
                    required property draftLine modelData
                    spacing: 6

                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        textFormat: Text.PlainText
                        text: "•  "
                        color: Theme.onSurface
                        font.pixelSize: Theme.type.bodyLarge
                    }
                    DraftField {
                        objectName: "field-" + lineRow.modelData.key
                        width: column.width - 60
                        key: lineRow.modelData.key
                        initial: lineRow.modelData.text
                        onEdited: text => root.editor.setLine(root.index, lineRow.modelData.index, text)
                    }
                    IconButton {
                        objectName: "removeLine-" + lineRow.modelData.key
                        anchors.verticalCenter: parent.verticalCenter
                        iconName: "close"
                        tip: Tr.t("Remove")
                        onActivated: root.editor.removeLine(root.index, lineRow.modelData.index)
                    }
                }
            }
            HudButton {
                objectName: "addLine"
                kind: "text"
                iconName: "add"
                text: Tr.t("Add a line")
                onClicked: root.editor.addLine(root.index)
            }
        }

        // Table: a grid of fields that scrolls sideways.
        Flickable {
            visible: root.kind === "tbl"
            width: column.width
            height: visible ? grid.implicitHeight : 0
            contentWidth: grid.implicitWidth
            contentHeight: grid.implicitHeight
            flickableDirection: Flickable.HorizontalFlick
            boundsBehavior: Flickable.StopAtBounds
            clip: true

            Column {
                id: grid
                spacing: 6

                Repeater {
                    model: root.kind === "tbl" ? root.rows : []

                    Row {
                        id: tableRow
                        required property draftRow modelData
                        spacing: 6

                        Repeater {
                            model: tableRow.modelData.cells

                            DraftField {
                                id: cell
                                required property draftLine modelData
                                objectName: "field-" + cell.modelData.key
                                width: 150
                                key: cell.modelData.key
                                initial: cell.modelData.text
                                minLines: 2
                                bold: tableRow.modelData.header
                                onEdited: text => root.editor.setCell(root.index, tableRow.modelData.index,
                                                                      cell.modelData.index, text)
                            }
                        }
                    }
                }
            }
        }

        // Cover page: title, subtitle and its lines.
        Column {
            visible: root.kind === "cover"
            width: column.width
            spacing: 6

            DraftField {
                objectName: "field-" + root.textKey
                width: column.width
                key: root.kind === "cover" ? root.textKey : ""
                initial: root.text
                bold: true
                onEdited: text => root.editor.setText(root.index, 1, text)
            }
            DraftField {
                objectName: "field-" + root.subtitleKey
                width: column.width
                key: root.kind === "cover" ? root.subtitleKey : ""
                initial: root.subtitle
                onEdited: text => root.editor.setText(root.index, 2, text)
            }
            DraftField {
                objectName: "field-" + root.linesKey
                width: column.width
                key: root.kind === "cover" ? root.linesKey : ""
                initial: root.linesText
                minLines: 3
                onEdited: text => root.editor.setCoverLines(root.index, text)
            }
        }

        // Numbers, a new page and anything else: shown, not edited.
        Text {
            objectName: "blockReadOnly"
            visible: root.kind === "tri" || root.kind === "page" || root.kind === "other"
            width: column.width
            textFormat: Text.PlainText
            text: root.text
            color: root.kind === "tri" ? Theme.onSurface : Theme.muted
            font.pixelSize: Theme.type.bodyLarge
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
    }
}
