pragma ComponentBehavior: Bound
import QtQuick
import Kalvora

// The report card: the generated report as a PDF at once, or Acharya's
// Edits of it first.
HudPanel {
    id: root

    required property ReadingRequest request
    readonly property color violet: "#A78BFA"

    objectName: "reportsCard"
    tint: root.violet
    glow: 0.35
    radius: 14
    implicitHeight: column.implicitHeight + 30

    KalvoraReportsModel {
        id: reports
        reading: root.request
        onMessage: (text, ms) => bar.show(text, ms)
    }

    Column {
        id: column
        x: 16
        y: 14
        width: root.width - 32
        spacing: 10

        Row {
            width: column.width
            spacing: 8

            Icon {
                anchors.verticalCenter: parent.verticalCenter
                name: "description"
                size: 22
                color: root.violet
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                width: column.width - 30
                textFormat: Text.PlainText
                text: Tr.t("Family Kalvora Report")
                color: Theme.onSurface
                font.pixelSize: Theme.type.titleMedium
                font.weight: 700
                wrapMode: Text.Wrap
            }
        }
        Text {
            width: column.width
            textFormat: Text.PlainText
            text: Tr.t("Review and change any part of the report, then make the final PDF.")
            color: Theme.muted
            font.pixelSize: Theme.type.bodySmall
            wrapMode: Text.Wrap
        }
        HudButton {
            objectName: "reportPdfButton"
            kind: "filled"
            iconName: "picture_as_pdf"
            text: Tr.t("Report (PDF)")
            onClicked: reports.makeReport()
        }
        AcharyaInline {
            width: column.width
            entry: reports.acharya
            onMessage: (text, ms) => bar.show(text, ms)
        }
    }

    MessageBar {
        id: bar
        objectName: "reportMessageBar"
    }
}
