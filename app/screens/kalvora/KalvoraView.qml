import QtQuick
import Kalvora

// The page of one reading: collective score, accuracy, members, matrix,
// written reading, Vaastu findings, business alignment, colour guide. A
// part the document cannot draw shows a "could not be shown" panel whose
// "Try again" asks the service again.
//
// Ten members make a page of some two thousand items. Only what the window
// shows is made with the page; the member cards and sections below it are
// made over the following frames, and at once when scrolled to.
//
// Not bound: the sections are made by loaders, and a loader of this Qt
// cannot make a bound component. The sections reach this file's ids
// through the context they are made in, which the linter does not follow.
// qmllint disable unqualified
Column {
    id: root
    required property ReadingRequest request
    readonly property ReadingModel document: root.request.document
    // The bottom of the part of the page shown, in this view's coordinates.
    // Left alone, the whole page is made at once.
    property real shownBottom: 1e9
    // Every section and member card has been made.
    readonly property bool complete: {
        if (!matrixSection.done || !readingSection.done || !vaastuSection.done || !businessSection.done
                || !guideSection.done)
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
                component: KalvoraMemberCard {
                    name: slot.name
                    total: slot.total
                    color: slot.color
                    bandLine: slot.bandLine
                    premises: slot.premises
                    pillars: slot.pillars
                    lines: slot.lines
                    help: root.document.pillarHelp
                }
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
        component: SectionCard {
            objectName: "matrixCard"
            icon: "grid_on"
            title: Tr.t("Over-all Scores of each Person") + " (" + Tr.t("out of 10") + ")"

            Matrix {
                width: parent.width
                model: root.document.matrix
                help: root.document.pillarHelp
            }
        }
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
        component: SectionCard {
            objectName: "readingCard"
            title: "📖 " + Tr.t("Your Reading")

            Paras {
                width: parent.width
                paras: page.paras
            }
            AiReading {
                width: parent.width
                service: root.request.service
                facts: page.aiFacts
            }
        }
    }

    KalvoraReports {
        objectName: "reportsCard"
        width: root.width
        request: root.request
    }

    LazySection {
        id: vaastuSection
        visible: page.hasVaastu
        width: root.width
        guessHeight: 400
        placed: root.placed
        shownBottom: root.shownBottom
        component: KalvoraVaastu {
            objectName: "vaastuCard"
            members: page.vaastu
        }
    }

    LazySection {
        id: businessSection
        visible: page.hasBusiness
        width: root.width
        guessHeight: 400
        placed: root.placed
        shownBottom: root.shownBottom
        component: KalvoraBusiness {
            objectName: "businessCard"
            business: page.business
        }
    }

    LazySection {
        id: guideSection
        width: root.width
        guessHeight: 500
        placed: root.placed
        shownBottom: root.shownBottom
        component: SectionCard {
            objectName: "colourGuideCard"
            title: "🎨 " + Tr.t("Colour Guide")

            ColourGuide {
                width: parent.width
            }
        }
    }

    Disclaimer {
        width: root.width
    }
}
