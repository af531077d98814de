#pragma once

#include <QtGlobal>

#include <cmath>

class QColor;
class QFont;
class QImage;
class QRectF;
class QSizeF;
class QString;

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

// The face of a numbered square: a transparent picture `slot` large (at
// `dpr` device pixels per point) with the rounded `square` in `fill` and
// `number` on one line centred on it, as a text item centred by anchors
// would be: a box as wide as the text and one line tall, on whole pixels of
// the square.
QImage numberedSquare(const QSizeF &slot, const QRectF &square, qreal radius, const QColor &fill,
                      const QString &number, const QFont &font, const QColor &color, qreal dpr);

} // namespace pixelplaces
