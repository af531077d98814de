#pragma once

#include <QtGlobal>

class QColor;
class QFont;
class QPainter;
class QRectF;
class QString;

#include <cmath>

namespace pixelplaces {

// Where a box of `inner` lands when centred in `outer` by anchors: on a
// whole pixel of the outer box, as items centred by anchors are.
inline qreal centred(qreal outer, qreal inner)
{
    const auto half = [](qreal length) {
        const int whole = int(length);
        return whole % 2 ? (length + 1) / 2 : length / 2;
    };
    return half(outer) - half(inner);
}

// `at` (logical, in an item that rests `offset` device pixels from the
// window's origin) moved to the nearest whole device pixel of the window.
inline qreal snapped(qreal at, qreal offset, qreal dpr)
{
    return (std::round(offset + at * dpr) - offset) / dpr;
}

// Draws `text` on one line centred on `box` as a text item of its own
// centred by anchors would be: a box as wide as the text and one line tall,
// on whole pixels of `box`.
void drawCentred(QPainter &painter, const QRectF &box, const QString &text, const QFont &font, const QColor &color);

} // namespace pixelplaces
