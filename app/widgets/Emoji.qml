pragma ComponentBehavior: Bound
import QtQuick

// Emoji in the colour emoji face, set on their own beside the words they go
// with. Named here, the face is found at once; left to the fallback of the
// text face, every face before it in the fallback list is opened and tried
// first. Give it the size and weight of the words beside it. Its line is as
// tall as theirs, with the baseline in the same place, as when the emoji
// was part of their text.
Text {
    id: root
    textFormat: Text.PlainText
    font.family: "Noto Color Emoji"
    topPadding: Math.max(0, words.ascent - own.ascent)
    bottomPadding: Math.max(0, words.descent - own.descent)

    FontMetrics {
        id: own
        font: root.font
    }
    // The application's text face at the same size and weight.
    FontMetrics {
        id: words
        font.pixelSize: root.font.pixelSize
        font.weight: root.font.weight
    }
}
