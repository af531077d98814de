pragma ComponentBehavior: Bound
import QtQuick

// A text that screen readers can read. This Qt leaves a plain Text out of
// the accessibility tree, so a page of them is silent: this one is there,
// as static text, or as a heading when `heading` is set, and never a Tab
// stop. `spoken` is what is read, the text itself unless the text is
// styled or drawn in capitals.
Text {
    id: root
    property bool heading: false
    property string spoken: root.text

    textFormat: Text.PlainText
    Accessible.role: root.heading ? Accessible.Heading : Accessible.StaticText
    Accessible.name: root.spoken
}
