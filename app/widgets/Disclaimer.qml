pragma ComponentBehavior: Bound
import QtQuick
import Kalvora

// The closing line of a page.
SpokenText {
    id: root
    topPadding: 12
    bottomPadding: 12
    width: parent ? parent.width : implicitWidth
    textFormat: Text.PlainText
    text: Tr.t("Family Kalvora is offered for guidance and reflection only.")
    color: Theme.onSurface
    font.pixelSize: Theme.type.bodySmall
    horizontalAlignment: Text.AlignHCenter
    wrapMode: Text.Wrap
}
