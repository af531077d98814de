pragma ComponentBehavior: Bound
import QtQuick
import Kalvora

// The scores of every member, pillar by pillar, as a section of the
// reading page.
SectionCard {
    id: root
    required property ReadingModel document

    objectName: "matrixCard"
    icon: "grid_on"
    title: Tr.t("Over-all Scores of each Person") + " (" + Tr.t("out of 10") + ")"

    Matrix {
        width: parent.width
        model: root.document.matrix
        help: root.document.pillarHelp
    }
}
