pragma ComponentBehavior: Bound
import QtQuick
import Kalvora

// A member's card as a section of the reading page: the row's values, and
// the pillar help of the reading it belongs to.
KalvoraMemberCard {
    id: root
    required property ReadingModel document

    help: root.document.pillarHelp
}
