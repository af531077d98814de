pragma ComponentBehavior: Bound
import QtQuick
import Kalvora

// A laid label that screen readers can read, as SpokenText is for a Text:
// static text, or a heading when `heading` is set. `spoken` is what is
// read, the text itself unless the text is drawn in capitals.
LaidLabel {
    id: root
    property bool heading: false
    property string spoken: root.text

    Accessible.role: root.heading ? Accessible.Heading : Accessible.StaticText
    Accessible.name: root.spoken
}
