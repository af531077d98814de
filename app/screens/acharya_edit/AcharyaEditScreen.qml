pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Kalvora

// The editor of a report draft, in place in the report card: the save
// status, title and subtitle, one card per block, the acharya's note and
// name, Reset to generated and Final PDF.
Rectangle {
    id: root

    required property string token
    required property string fileName
    readonly property AcharyaEditor editor: draft
    readonly property color amber: "#FFB23F"

    signal message(string text, int ms)

    implicitHeight: body.implicitHeight + 28
    radius: 14
    color: "transparent"
    border.width: 1.5
    border.color: root.amber

    AcharyaEditor {
        id: draft
        token: root.token
        fileName: root.fileName
        onMessage: (text, ms) => root.message(text, ms)
    }

    Column {
        id: body
        x: 14
        y: 14
        width: root.width - 28
        spacing: 12

        Text {
            objectName: "acharyaLoadError"
            visible: draft.errorText !== ""
            width: body.width
            textFormat: Text.PlainText
            text: draft.errorText
            color: "#FF4D6D"
            font.pixelSize: Theme.type.bodyLarge
            wrapMode: Text.Wrap
        }
        HudProgress {
            visible: !draft.loaded && draft.errorText === ""
            running: visible
            size: 32
        }

        Column {
            objectName: "acharyaEditor"
            visible: draft.loaded && draft.errorText === ""
            width: body.width
            spacing: 12

            Item {
                width: body.width
                height: Math.max(headerText.implicitHeight, pdfIcon.height)

                Icon {
                    id: headerIcon
                    anchors.verticalCenter: parent.verticalCenter
                    name: "edit_note"
                    size: 22
                    color: root.amber
                }
                Text {
                    id: headerText
                    anchors.left: headerIcon.right
                    anchors.leftMargin: 8
                    anchors.right: pdfIcon.left
                    anchors.verticalCenter: parent.verticalCenter
                    textFormat: Text.PlainText
                    text: Tr.t("Acharya's Edits")
                    color: Theme.onSurface
                    font.pixelSize: Theme.type.titleMedium
                    font.weight: 700
                    wrapMode: Text.Wrap
                }
                IconButton {
                    id: pdfIcon
                    objectName: "acharyaPdfIcon"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    iconName: "picture_as_pdf"
                    tip: Tr.t("Final PDF")
                    onActivated: draft.finalPdf()
                }
            }

            Rectangle {
                width: body.width
                height: noteText.implicitHeight + 20
                radius: 10
                color: Theme.alpha(root.amber, 0.12)

                Text {
                    id: noteText
                    x: 10
                    y: 10
                    width: parent.width - 20
                    textFormat: Text.PlainText
                    text: "✍️ " + Tr.t("Review the generated report and change anything you want — every heading, line and table cell. The final PDF and print use your edited version.")
                    color: Theme.onSurface
                    font.pixelSize: Theme.type.bodyMedium
                    wrapMode: Text.Wrap
                }
            }

            Text {
                objectName: "acharyaStatus"
                width: body.width
                textFormat: Text.PlainText
                text: draft.statusText
                color: draft.statusError ? "#FF4D6D" : Theme.muted
                font.pixelSize: Theme.type.labelSmall
                wrapMode: Text.Wrap
            }

            DraftField {
                objectName: "field-" + draft.generation + "-title"
                width: body.width
                key: draft.generation + "-title"
                initial: draft.title
                label: Tr.t("Title")
                bold: true
                onEdited: text => draft.setTitle(text)
            }
            DraftField {
                objectName: "field-" + draft.generation + "-subtitle"
                width: body.width
                key: draft.generation + "-subtitle"
                initial: draft.subtitle
                label: Tr.t("Subtitle")
                onEdited: text => draft.setSubtitle(text)
            }

            Repeater {
                objectName: "blockCards"
                model: draft.blocks

                DraftBlockCard {
                    width: body.width
                    editor: draft
                }
            }

            Text {
                width: body.width
                textFormat: Text.PlainText
                text: "🙏 " + Tr.t("Acharya's note")
                color: Theme.onSurface
                font.pixelSize: Theme.type.titleMedium
                font.weight: 700
                wrapMode: Text.Wrap
            }
            DraftField {
                objectName: "field-" + draft.generation + "-note"
                width: body.width
                key: draft.generation + "-note"
                initial: draft.note
                label: Tr.t("Your own advice for this person (optional) — printed at the end.")
                minLines: 4
                onEdited: text => draft.setNote(text)
            }
            DraftField {
                objectName: "field-" + draft.generation + "-acharya"
                width: body.width
                key: draft.generation + "-acharya"
                initial: draft.acharya
                label: Tr.t("Reviewed by (your name, printed with the date)")
                onEdited: text => draft.setAcharya(text)
            }

            Flow {
                width: body.width
                spacing: 10
                layoutDirection: Qt.RightToLeft

                HudButton {
                    objectName: "acharyaFinalPdf"
                    kind: "filled"
                    iconName: "picture_as_pdf"
                    text: Tr.t("Final PDF")
                    onClicked: draft.finalPdf()
                }
                HudButton {
                    objectName: "acharyaReset"
                    kind: "outlined"
                    iconName: "restore"
                    text: Tr.t("Reset to generated")
                    onClicked: resetDialog.open()
                }
            }
        }
    }

    HudDialog {
        id: resetDialog
        objectName: "acharyaResetDialog"
        parent: T.Overlay.overlay
        title: Tr.t("Reset to generated")

        Column {
            spacing: 16
            width: resetDialog.availableWidth

            Text {
                width: parent.width
                textFormat: Text.PlainText
                text: Tr.t("Bring back the report as it was generated? Your edits to the report will be lost (your note stays).")
                color: Theme.onSurface
                font.pixelSize: Theme.type.bodyLarge
                wrapMode: Text.Wrap
            }
            Row {
                anchors.right: parent.right
                spacing: 8

                HudButton {
                    objectName: "acharyaResetBack"
                    kind: "text"
                    text: Tr.t("Back")
                    onClicked: resetDialog.close()
                }
                HudButton {
                    objectName: "acharyaResetYes"
                    kind: "filled"
                    text: Tr.t("Reset")
                    onClicked: {
                        resetDialog.close();
                        draft.reset();
                    }
                }
            }
        }
    }
}
