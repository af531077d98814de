/*
 * Builds a HudTheme in a fixed order: a scheme generated from kHudSeed, then applyPalette
 * overwrites the brand roles and sets the surfaces outside the scheme, then applyComponentStyles
 * copies those results into every component style. The order matters, since the styles read
 * accent() and muted() from the scheme and would pick up the generated colours if they ran before
 * the palette. The three colour helpers at the end convert their inputs to RGB and round every
 * channel through channel().
 */
#include "theme/hud_theme.h"

#include <algorithm>
#include <cmath>

namespace {

int channel(double value)
{
    return std::clamp(static_cast<int>(std::lround(value)), 0, 255);
}

// The brand colours that replace generated roles, and the surfaces outside
// the scheme.
void applyPalette(HudTheme &t)
{
    ColorScheme &s = t.scheme;
    if (t.dark()) {
        s.primary = QColor(0xFB7185);
        s.onPrimary = QColor(0x04070D);
        s.surface = QColor(0x0E1424);
        s.onSurface = QColor(0xE7ECFA);
        s.onSurfaceVariant = QColor(0x93A0BE);
        s.surfaceContainerHighest = QColor(0x172036);
        s.outline = QColor(0x26324D);
        t.background = QColor(0x070A12);
        t.bar = QColor(0x090D18);
        t.drawer = QColor(0x0A0F1C);
        t.inputFill = QColor(0x111A2E);
        t.chipBackground = QColor(0x111A2E);
        t.noticeBackground = QColor(0x111A2E);
    } else {
        // The seed is too light for text on white; darken it.
        s.primary = mix(QColor(kHudSeed), Qt::black, 0.45);
        s.onPrimary = Qt::white;
        s.surface = Qt::white;
        s.onSurface = QColor(0x0B1020);
        s.onSurfaceVariant = QColor(0x55607A);
        s.surfaceContainerHighest = QColor(0xE9EDF7);
        s.outline = QColor(0xD5DBEA);
        t.background = QColor(0xF3F5FB);
        t.bar = Qt::white;
        t.drawer = Qt::white;
        t.inputFill = QColor(246, 248, 253);
        t.chipBackground = QColor(0xF1F4FB);
        t.noticeBackground = QColor(0x1A2236);
    }
    // Set the same in both brightnesses, so the secondary never follows the generated scheme.
    s.secondary = QColor(0xA78BFA);
    // Outline and its variant are kept equal, so every border uses the same tint.
    s.outlineVariant = s.outline;
    // The notice keeps light text on its dark fill in both brightnesses.
    t.noticeText = QColor(0xE7ECFA);
}

void applyComponentStyles(HudTheme &t)
{
    const ColorScheme &s = t.scheme;
    const bool dark = t.dark();
    // Read after applyPalette has run, so this is the pinned brand primary, not the generated one.
    const QColor accent = t.accent();
    const QColor muted = t.muted();
    auto a = [&accent](qreal opacity) { return withOpacity(accent, opacity); };

    // The text styles are set first because the app bar below reuses titleLarge's weight.
    t.titleLarge = {s.onSurface, 800, 0.6};
    t.titleMedium = {s.onSurface, 700, 0.4};
    t.labelMedium = {muted, 700, 1.1};

    t.appBar = {t.bar, s.onSurface, a(0.35), 19, 1.2, t.titleLarge.weight};
    // On dark the card surface is 92 % opaque, so the page background shows faintly through.
    t.card = {dark ? withOpacity(s.surface, 0.92) : s.surface, 16, a(dark ? 0.30 : 0.22)};
    t.navRail = {t.bar, muted, accent, 11, 0.4, 800, 0.6, muted, accent, a(0.18)};
    t.navBar = {t.bar, a(0.20), 10.5, 800, 500, accent, muted, accent, muted};
    t.drawerStyle = {t.drawer};
    t.listTile = {accent, muted, a(0.10)};
    t.input = {muted, t.inputFill, 12, s.outline, 1, 12, accent, 1.6};
    t.filledButton = {accent, s.onPrimary, 12, 18, 14, 800, 1.0};
    t.outlinedButton = {accent, a(0.60), 12, 700, 0.6};
    t.textButton = {accent};
    t.fab = {accent, s.onPrimary, 16};
    t.chip = {t.chipBackground, 20, s.outline};
    t.segmented = {a(0.18), accent, muted, a(0.50)};
    t.divider = {s.outline, 1};
    t.dialog = {s.surface, 18, a(0.35)};
    t.sheet = {s.surface, 22, a(0.35)};
    t.notice = {t.noticeBackground, t.noticeText, 12, a(0.50)};
    t.menu = {s.surface, 12, s.outline};
    t.progress = {accent};
    t.switchStyle = {accent, muted, a(0.35), s.outline};
}

} // namespace

HudTheme buildHudTheme(Brightness brightness)
{
    HudTheme t;
    t.brightness = brightness;
    // Everything applyPalette does not overwrite keeps the colour generated here.
    t.scheme = ColorScheme::fromSeed(QColor(kHudSeed), brightness);
    applyPalette(t);
    applyComponentStyles(t);
    return t;
}

QColor withOpacity(const QColor &color, qreal opacity)
{
    QColor c = color.toRgb();
    // The opacity is clamped before scaling; 0.35 gives 89.25, stored as alpha 89.
    c.setAlpha(channel(std::clamp(opacity, 0.0, 1.0) * 255.0));
    return c;
}

QColor overlay(const QColor &top, qreal opacity, const QColor &base)
{
    // The alpha of both inputs is ignored and the result takes QColor's default opaque alpha; red
    // at 0.5 over blue gives 127.5 in each blended channel, rounded to (128, 0, 128).
    const qreal o = std::clamp(opacity, 0.0, 1.0);
    const QColor t = top.toRgb();
    const QColor b = base.toRgb();
    return QColor(channel(t.red() * o + b.red() * (1 - o)), channel(t.green() * o + b.green() * (1 - o)),
                  channel(t.blue() * o + b.blue() * (1 - o)));
}

QColor mix(const QColor &from, const QColor &to, qreal amount)
{
    const QColor f = from.toRgb();
    const QColor t = to.toRgb();
    // Alpha is interpolated too. The light primary, the seed moved 0.45 towards black, gets red
    // 251 + (0 - 251) * 0.45 = 138.05, rounded to 138. Amounts outside 0..1 extrapolate, with
    // channel() clamping the result.
    auto lerp = [amount](int x, int y) { return channel(x + (y - x) * amount); };
    return QColor(lerp(f.red(), t.red()), lerp(f.green(), t.green()), lerp(f.blue(), t.blue()),
                  lerp(f.alpha(), t.alpha()));
}
