pragma ComponentBehavior: Bound
import QtQuick
import Kalvora

// The page of one reading: collective score, accuracy, members, matrix,
// written reading, Vaastu findings, business alignment, colour guide. A
// part the document cannot draw shows a "could not be shown" panel whose
// "Try again" asks the service again.
Column {
    id: root
    required property ReadingRequest request
    readonly property ReadingModel document: root.request.document

    width: parent ? parent.width : implicitWidth
    spacing: 14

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
        objectName: "memberGrid"
        visible: root.document.readable("members")
        width: root.width
        minWidth: 300
        gap: 14

        Repeater {
            model: page.members

            KalvoraMemberCard {
                help: root.document.pillarHelp
            }
        }
    }
    SectionError {
        objectName: "membersError"
        visible: !root.document.readable("members")
        width: root.width
        onRetry: root.request.retry()
    }

    SectionCard {
        objectName: "matrixCard"
        visible: root.document.readable("matrix")
        width: root.width
        icon: "grid_on"
        title: Tr.t("Over-all Scores of each Person") + " (" + Tr.t("out of 10") + ")"

        Matrix {
            width: parent.width
            model: root.document.matrix
            help: root.document.pillarHelp
        }
    }
    SectionError {
        objectName: "matrixError"
        visible: !root.document.readable("matrix")
        width: root.width
        onRetry: root.request.retry()
    }

    SectionCard {
        objectName: "readingCard"
        visible: page.paras.length > 0
        width: root.width
        title: "📖 " + Tr.t("Your Reading")

        Paras {
            width: parent.width
            paras: page.paras
        }
        // The AI polish of the reading goes here, given page.aiFacts.
    }

    // The report and Acharya's Edits card goes here, given the reveal request.

    KalvoraVaastu {
        objectName: "vaastuCard"
        visible: page.hasVaastu
        width: root.width
        members: page.vaastu
    }

    KalvoraBusiness {
        objectName: "businessCard"
        visible: page.hasBusiness
        width: root.width
        business: page.business
    }

    SectionCard {
        objectName: "colourGuideCard"
        width: root.width
        title: "🎨 " + Tr.t("Colour Guide")

        ColourGuide {
            width: parent.width
        }
    }

    Disclaimer {
        width: root.width
    }
}
