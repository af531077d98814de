pragma ComponentBehavior: Bound
import QtQuick
import Kalvora

// A label that is never cut: it wraps between words, and when one word is
// wider than the whole line it shrinks, letter spacing and all, until that
// word fits (down to minimumSize; below that it breaks inside the word).
// Give it a width; size, weight and spacing stand for font.pixelSize,
// font.weight and font.letterSpacing. fitWeight and fitSpacing are the
// widest the label is ever drawn with, so that a label which turns bold
// when chosen keeps one size.
Text {
    id: root
    property int size: Theme.type.bodySmall
    property int weight: Font.Normal
    property real spacing: 0
    property int fitWeight: root.weight
    property real fitSpacing: root.spacing
    property int minimumSize: Math.round(Theme.type.caption * 0.8)
    // What a screen reader reads: the text, unless it is styled.
    property string spoken: root.text

    // The room for a line, inside the padding.
    readonly property real lineWidth: root.width - root.leftPadding - root.rightPadding
    // 1 while every word fits at size, less when the label had to shrink
    // (with a pixel to spare: shaped text does not scale quite linearly).
    readonly property real shrink: root.fullWidth > root.lineWidth && root.lineWidth > 0
                                  ? Math.max(root.minimumSize / root.size, Math.floor(root.size * (root.lineWidth - 1) / root.fullWidth) / root.size)
                                  : 1
    // The label at full size, wrapped between words only: where a word is
    // wider than the line, it is wider than the label. In the application's
    // font, which a label's font stays in (and not bound to the font, which
    // follows the shrink).
    readonly property real fullWidth: TextFit.widestLine(root.text, root.textFormat !== Text.PlainText, root.size,
                                                         root.fitWeight, root.fitSpacing, root.lineWidth)

    textFormat: Text.PlainText
    wrapMode: Text.Wrap
    // A plain Text is not in this Qt's accessibility tree by itself.
    Accessible.role: Accessible.StaticText
    Accessible.name: root.spoken
    font.pixelSize: Math.round(root.size * root.shrink)
    font.weight: root.weight
    font.letterSpacing: root.spacing * root.shrink
}
