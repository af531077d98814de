pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Kalvora

// The Forecast tab: the month day by day, the year month by month or fifty
// years year by year, as heat maps of the reading of the month chosen.
// Switching the span shows another part of the same reading; a new month
// asks for its own.
Item {
    id: root
    // Opens the Family tab (offered when the family is empty).
    signal openFamily()

    required property Family family
    required property KalvoraService service
    readonly property bool hasFamily: root.family.memberCount > 0

    // The bottom of the part of the page shown, in the page column's coordinates.
    readonly property real shownBottom: page.contentY + page.height - column.y
    // Set once the tab has been built: what the window shows is made from
    // then on, for the first frame.
    property bool placed: false
    // Every part of the span shown has been made (the 50-year sheets below
    // the window come a few frames after the first).
    readonly property bool complete: {
        const life = lifeSpan.item as ForecastLifeColumn;
        return monthSpan.done && yearSpan.done && lifeSpan.done && (!life || life.complete);
    }

    // Runs once the tab is built and control is back in the event loop.
    Timer {
        running: true
        interval: 0
        onTriggered: root.placed = true
    }

    // Kept while the tab is built, whatever the family or the language does.
    ForecastViewModel {
        id: forecast
        objectName: "forecastModel"
        document: request.document
    }

    ReadingRequest {
        id: request
        objectName: "forecastRequest"
        family: root.family
        service: root.service
        month: forecast.month
    }

    NoFamily {
        objectName: "noFamily"
        anchors.fill: parent
        visible: !root.hasFamily
        onAddMember: root.openFamily()
    }

    Flickable {
        id: page
        objectName: "forecastPage"
        anchors.fill: parent
        visible: root.hasFamily
        clip: true
        contentWidth: width
        contentHeight: column.y + column.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {
            policy: ScrollBar.AsNeeded
        }

        Column {
            id: column
            width: Math.max(0, Math.min(1200, page.width - 32))
            x: (page.width - width) / 2
            y: 16
            spacing: 14
            bottomPadding: 14

            HudSegmented {
                objectName: "spanSelector"
                segmentName: "spanSegment"
                checkMark: false
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(implicitWidth, column.width)
                model: forecast.segments
                currentIndex: forecast.span
                onSelected: index => forecast.span = index
            }

            // The arrows keep their places whatever the label reads and
            // whether Today shows, so that clicking Next twice steps twice:
            // the label has a width of its own and Today stands beyond Next.
            Item {
                id: navigation
                objectName: "monthNavigation"
                width: column.width
                implicitHeight: Math.max(previousButton.implicitHeight, monthLabel.implicitHeight, todayButton.implicitHeight)

                IconButton {
                    id: previousButton
                    objectName: "previousButton"
                    x: monthLabel.x - width - 8
                    anchors.verticalCenter: parent.verticalCenter
                    iconName: "chevron_left"
                    tip: Tr.t("Previous")
                    onActivated: forecast.previous()
                }
                SpokenText {
                    id: monthLabel
                    objectName: "monthLabel"
                    x: (navigation.width - width) / 2
                    width: 180
                    anchors.verticalCenter: parent.verticalCenter
                    textFormat: Text.PlainText
                    horizontalAlignment: Text.AlignHCenter
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: Theme.type.bodySmall
                    text: forecast.label
                    color: Theme.titleMedium.color
                    font.pixelSize: Theme.type.titleMedium
                    font.weight: 700
                }
                IconButton {
                    id: nextButton
                    objectName: "nextButton"
                    x: monthLabel.x + monthLabel.width + 8
                    anchors.verticalCenter: parent.verticalCenter
                    iconName: "chevron_right"
                    tip: Tr.t("Next")
                    onActivated: forecast.next()
                }
                HudButton {
                    id: todayButton
                    objectName: "todayButton"
                    x: nextButton.x + nextButton.width + 8
                    anchors.verticalCenter: parent.verticalCenter
                    visible: forecast.todayShown
                    kind: "text"
                    text: Tr.t("Today")
                    onClicked: forecast.goToday()
                }
            }

            // The spinner, the error and the offline note; the card of the
            // span follows once the reading is there.
            ReadingView {
                objectName: "forecastReading"
                width: column.width
                request: request
            }

            // The card of the span shown, and only that one: the cards of
            // the other spans are hidden and so not made. It is made for the
            // tab's first frame rather than while the tab is built, so that a
            // span chosen in between is the only one ever made.
            LazySection {
                id: monthSpan
                visible: request.status === ReadingRequest.Ready && forecast.span === ForecastViewModel.Month
                width: column.width
                guessHeight: 600
                placed: root.placed
                shownBottom: root.shownBottom
                source: Qt.resolvedUrl("MonthSection.qml")
                properties: ({
                        forecast: forecast,
                        request: request
                    })
            }
            LazySection {
                id: yearSpan
                visible: request.status === ReadingRequest.Ready && forecast.span === ForecastViewModel.Year
                width: column.width
                guessHeight: 600
                placed: root.placed
                shownBottom: root.shownBottom
                source: Qt.resolvedUrl("YearSection.qml")
                properties: ({
                        forecast: forecast,
                        request: request
                    })
            }
            LazySection {
                id: lifeSpan
                visible: request.status === ReadingRequest.Ready && forecast.span === ForecastViewModel.Life
                width: column.width
                guessHeight: 600
                placed: root.placed
                shownBottom: root.shownBottom
                source: Qt.resolvedUrl("LifeSection.qml")
                properties: ({
                        forecast: forecast,
                        request: request,
                        section: lifeSpan
                    })
            }

            Disclaimer {}
        }
    }
}
