#pragma once

#include <QColor>
#include <QFont>
#include <QGlyphRun>
#include <QList>
#include <QSizeF>
#include <QString>

#include <limits>

class QPainter;

// A text laid out as the application's labels lay theirs out, for items
// that draw many labels at once: its glyphs, placed from the top left of
// its box.
struct LaidText
{
    QList<QGlyphRun> glyphs;
    QSizeF size;
    // The text as drawn, lines joined by a line separator; a cut text ends
    // with its ellipsis.
    QString shown;
    // The width of its widest line.
    qreal naturalWidth = 0;
    int lines = 0;
    bool truncated = false;
    int pixelSize = 0;

    // How a label is set: it wraps between words, and a word wider than
    // the line makes it smaller, down to minimumPixelSize (below it the
    // word breaks); past maximumLines it is cut with an ellipsis. Its lines
    // stand lineHeight times the font's line height apart, aligned across
    // the width.
    struct Style
    {
        int maximumLines = std::numeric_limits<int>::max();
        int minimumPixelSize = 8;
        qreal lineHeight = 1;
        Qt::Alignment alignment = Qt::AlignLeft;
    };

    // `text` set in `font` across `width` as a label of `style` sets it. A
    // label set before is found kept: a page made again sets the same
    // labels.
    static LaidText label(const QString &text, const QFont &font, qreal width, const Style &style);
    // How many labels were set afresh rather than found kept.
    static int labelsSet();
    // Draws the glyphs in `color` with the box's top left at `at`.
    void draw(QPainter &painter, const QPointF &at, const QColor &color) const;
    // The size of `font` in pixels, set in points or in pixels.
    static int pixelSizeOf(const QFont &font);

private:
    static LaidText set(const QString &text, const QFont &font, qreal width, const Style &style);
};
