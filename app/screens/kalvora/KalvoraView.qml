pragma ComponentBehavior: Bound
import QtQuick
import Kalvora

// The page of one reading: collective score, accuracy, members, matrix,
// written reading, report card, Vaastu findings, business alignment, colour
// guide. A part the document cannot draw shows a "could not be shown" panel
// whose "Try again" asks the service again.
//
// Ten members make a page of some two thousand items. Only what the window
// shows is made with the page; the member cards and sections below it are
// made over the following frames, and at once when scrolled to. Each is
// a file of its own, handed what it shows.
Column {
    id: root
    required property ReadingRequest request
    readonly property ReadingModel document: root.request.document
    // The bottom of the part of the page shown, in this view's coordinates.
    // Left alone, the whole page is made at once.
    property real shownBottom: 1e9
    // Every section and member card has been made.
    readonly property bool complete: {
        if (!matrixSection.done || !readingSection.done || !reportsSection.done || !vaastuSection.done
                || !businessSection.done || !guideSection.done)
            return false;
        // The repeater counts its cards before it makes them.
        if (root.cardsMade < cards.count)
            return false;
        for (let i = 0; i < cards.count; ++i) {
            const card = cards.itemAt(i) as LazySection;
            if (!card || !card.done)
                return false;
        }
        return true;
    }
    property int cardsMade: 0
    // Laid out with the members' grid, so that the places of the sections
    // can be trusted: until then everything sits at the top.
    property bool placed: false

    width: parent ? parent.width : implicitWidth
    spacing: 14

    onPositioningComplete: {
        if (!memberGrid.visible || memberGrid.implicitHeight > 0)
            root.placed = true;
    }

    KalvoraViewModel {
        id: page
        reading: root.document
    }

    KalvoraCollective {
        objectName: "collectiveCard"
        visible: root.document.readable("collective")
        width: root.width
        card: page.collective
    }
    SectionError {
        objectName: "collectiveError"
        visible: !root.document.readable("collective")
        width: root.width
        onRetry: root.request.retry()
    }

    KalvoraAccuracy {
        objectName: "accuracyBanner"
        width: root.width
        banner: page.accuracy
    }

    Cols {
        id: memberGrid
        objectName: "memberGrid"
        visible: root.document.readable("members")
        width: root.width
        minWidth: 300
        gap: 14

        Repeater {
            id: cards
            model: page.members

            onItemAdded: ++root.cardsMade
            onItemRemoved: --root.cardsMade

            LazySection {
                id: slot
                required property string name
                required property string total
                required property color color
                required property string bandLine
                required property bool premises
                required property list<var> pillars
                required property list<var> lines

                objectName: "memberSlot"
                guessHeight: 480
                placed: root.placed
                sectionTop: memberGrid.y + slot.y
                shownBottom: root.shownBottom
                source: Qt.resolvedUrl("MemberSection.qml")
                properties: ({
                        name: slot.name,
                        total: slot.total,
                        color: slot.color,
                        bandLine: slot.bandLine,
                        premises: slot.premises,
                        pillars: slot.pillars,
                        lines: slot.lines,
                        document: root.document
                    })
            }
        }
    }
    SectionError {
        objectName: "membersError"
        visible: !root.document.readable("members")
        width: root.width
        onRetry: root.request.retry()
    }

    LazySection {
        id: matrixSection
        visible: root.document.readable("matrix")
        width: root.width
        guessHeight: 900
        placed: root.placed
        shownBottom: root.shownBottom
        source: Qt.resolvedUrl("MatrixSection.qml")
        properties: ({
                document: root.document
            })
    }
    SectionError {
        objectName: "matrixError"
        visible: !root.document.readable("matrix")
        width: root.width
        onRetry: root.request.retry()
    }

    LazySection {
        id: readingSection
        visible: page.paras.length > 0
        width: root.width
        guessHeight: 600
        placed: root.placed
        shownBottom: root.shownBottom
        source: Qt.resolvedUrl("ReadingSection.qml")
        properties: ({
                page: page,
                request: root.request
            })
    }

    LazySection {
        id: reportsSection
        width: root.width
        guessHeight: 200
        placed: root.placed
        shownBottom: root.shownBottom
        source: Qt.resolvedUrl("KalvoraReports.qml")
        properties: ({
                request: root.request
            })
    }

    LazySection {
        id: vaastuSection
        visible: page.hasVaastu
        width: root.width
        guessHeight: 400
        placed: root.placed
        shownBottom: root.shownBottom
        source: Qt.resolvedUrl("VaastuSection.qml")
        properties: ({
                page: page
            })
    }

    LazySection {
        id: businessSection
        visible: page.hasBusiness
        width: root.width
        guessHeight: 400
        placed: root.placed
        shownBottom: root.shownBottom
        source: Qt.resolvedUrl("BusinessSection.qml")
        properties: ({
                page: page
            })
    }

    LazySection {
        id: guideSection
        width: root.width
        guessHeight: 500
        placed: root.placed
        shownBottom: root.shownBottom
        source: Qt.resolvedUrl("ColourGuideSection.qml")
    }

    Disclaimer {
        width: root.width
    }
}
