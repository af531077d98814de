pragma ComponentBehavior: Bound
import QtQuick
import Kalvora

// What the lines of a placement draw from: its fields, its form and its
// text colour.
QtObject {
    property string placeId
    property string type
    property bool hasGradient
    property color textColor
    property string title
    property string text
    property string label
    property string url
    property string src
    property string alt
    property string link
    property string caption
    property string until
    property string after
    property string by
    property NyroPlaceEntryModel entries
    property bool compact: true
    // The placement's colour on its gradient, the theme's otherwise.
    readonly property color ink: hasGradient ? textColor : Theme.onSurface
}
