#pragma once

#include <QColor>
#include <QList>

// The glow rules of the dark heads-up look: panel decorations, neon glows and
// glowing headings. They are plain values so that the drawing items and the
// tests share one source.

// A shadow cast by a box, in the usual box-shadow sense: the box grown by
// `spread`, filled with `color` and blurred by `blur` (a blur radius; the
// Gaussian sigma is blurSigma(blur)).
struct BoxShadow {
    QColor color;
    qreal blur = 0;
    qreal spread = 0;
    friend bool operator==(const BoxShadow &, const BoxShadow &) = default;
};

// How a rounded box is drawn: shadows first (in list order), then the fill
// (a gradient from fillStart to fillEnd), then the border.
struct BoxDecoration {
    enum class Direction { Vertical, Diagonal };

    qreal radius = 0;
    QColor fillStart = Qt::transparent;
    QColor fillEnd = Qt::transparent;
    Direction direction = Direction::Vertical;
    QColor border = Qt::transparent;
    qreal borderWidth = 0;
    QList<BoxShadow> shadows;
    friend bool operator==(const BoxDecoration &, const BoxDecoration &) = default;
};

// A heading that glows: text style plus one blurred text shadow.
struct TextGlow {
    QColor color;
    qreal size = 0;
    int weight = 800;
    qreal letterSpacing = 0;
    QColor shadowColor;
    qreal shadowBlur = 0;
};

namespace hud {

// `color` with its opacity replaced by `opacity` (0..1).
QColor alpha(const QColor &color, qreal opacity);
// `top` at `opacity` laid over the opaque `base`: the opaque result.
QColor over(const QColor &top, qreal opacity, const QColor &base);
// Gaussian sigma of a blur radius, as box shadows define it.
qreal blurSigma(qreal blur);

// Decoration of a glowing panel. An invalid `tint` means the accent.
BoxDecoration hudPanel(qreal glow, const QColor &tint, qreal radius, bool dark, const QColor &accent,
                       const QColor &surface);

// Two soft shadows in `color`, scaled by `strength`.
QList<BoxShadow> neonGlow(const QColor &color, qreal strength);

// Style of a glowing heading in `color` at pixel size `size`.
TextGlow glowText(const QColor &color, qreal size);

} // namespace hud
