pragma ComponentBehavior: Bound
import QtQuick
import Kalvora

// The written reading and its AI polish, as a section of the reading page.
SectionCard {
    id: root
    required property KalvoraViewModel page
    required property ReadingRequest request

    objectName: "readingCard"
    title: "📖 " + Tr.t("Your Reading")

    Paras {
        width: parent.width
        paras: root.page.paras
    }
    AiReading {
        width: parent.width
        service: root.request.service
        facts: root.page.aiFacts
    }
}
