/*
 * Colour helpers and the fixed numbers of the heads-up look. alpha() and over() are the building
 * blocks, and hudPanel(), neonGlow() and glowText() combine them into plain values.
 */
#include "widgets/hud_style.h"

namespace hud {

QColor alpha(const QColor &color, qreal opacity)
{
    QColor c = color.toRgb();
    // Opacity is clamped, so 1.5 gives a fully opaque colour.
    c.setAlphaF(float(qBound(0.0, opacity, 1.0)));
    return c;
}

QColor over(const QColor &top, qreal opacity, const QColor &base)
{
    const QColor t = top.toRgb();
    const QColor b = base.toRgb();
    // The top colour's own alpha scales the opacity, so a half-transparent top at 0.10 mixes in
    // only 5%. The result takes the base's alpha.
    const qreal a = qBound(0.0, opacity * t.alphaF(), 1.0);
    const auto mix = [a](float fg, float bg) { return float(fg * a + bg * (1.0 - a)); };
    return QColor::fromRgbF(mix(t.redF(), b.redF()), mix(t.greenF(), b.greenF()), mix(t.blueF(), b.blueF()),
                            b.alphaF());
}

// Blur 12 gives 12 × 0.57735 + 0.5 ≈ 7.43. A blur of zero or less gives 0.
qreal blurSigma(qreal blur)
{
    // 1/sqrt(3): the box-shadow convention that maps a blur radius to a sigma.
    return blur > 0 ? blur * 0.57735 + 0.5 : 0;
}

BoxDecoration hudPanel(qreal glow, const QColor &tint, qreal radius, bool dark, const QColor &accent,
                       const QColor &surface)
{
    const QColor t = tint.isValid() ? tint : accent;
    BoxDecoration d;
    d.radius = radius;
    d.direction = BoxDecoration::Direction::Diagonal;
    d.borderWidth = 1;
    // Dark panels get the neon glow scaled by `glow`. Light panels get one fixed soft shadow and
    // an opaque end to the fill.
    if (dark) {
        d.fillStart = over(t, 0.10, surface);
        d.fillEnd = alpha(surface, 0.92);
        d.border = alpha(t, 0.38);
        d.shadows = neonGlow(t, glow);
    } else {
        d.fillStart = over(t, 0.06, surface);
        d.fillEnd = surface;
        d.border = alpha(t, 0.30);
        d.shadows = {BoxShadow {alpha(t, 0.10), 14, 0}};
    }
    return d;
}

QList<BoxShadow> neonGlow(const QColor &color, qreal strength)
{
    // The spreads are negative, so each shadow starts inside the box and only its blur shows
    // beyond the edge.
    return {
        BoxShadow {alpha(color, 0.28 * strength), 18 * strength, -2},
        BoxShadow {alpha(color, 0.12 * strength), 36 * strength, -4},
    };
}

TextGlow glowText(const QColor &color, qreal size)
{
    return TextGlow {color, size, 800, 0.3, alpha(color, 0.55), 12};
}

} // namespace hud
