#include "theme/color_scheme.h"

#include "theme/core_palette.h"

ColorScheme ColorScheme::fromSeed(const QColor &seed, Brightness brightness)
{
    const CorePalette p(seed);
    const bool dark = brightness == Brightness::Dark;
    // Tone of a role: the light value, or the dark one.
    auto t = [dark](double light, double darkTone) { return dark ? darkTone : light; };

    ColorScheme s;
    s.brightness = brightness;
    s.primary = p.primary.tone(t(40, 80));
    s.onPrimary = p.primary.tone(t(100, 20));
    s.primaryContainer = p.primary.tone(t(90, 30));
    s.onPrimaryContainer = p.primary.tone(t(10, 90));
    s.inversePrimary = p.primary.tone(t(80, 40));
    s.surfaceTint = s.primary;

    s.secondary = p.secondary.tone(t(40, 80));
    s.onSecondary = p.secondary.tone(t(100, 20));
    s.secondaryContainer = p.secondary.tone(t(90, 30));
    s.onSecondaryContainer = p.secondary.tone(t(10, 90));

    s.tertiary = p.tertiary.tone(t(40, 80));
    s.onTertiary = p.tertiary.tone(t(100, 20));
    s.tertiaryContainer = p.tertiary.tone(t(90, 30));
    s.onTertiaryContainer = p.tertiary.tone(t(10, 90));

    s.error = p.error.tone(t(40, 80));
    s.onError = p.error.tone(t(100, 20));
    s.errorContainer = p.error.tone(t(90, 30));
    s.onErrorContainer = p.error.tone(t(10, 90));

    s.background = p.neutral.tone(t(99, 10));
    s.onBackground = p.neutral.tone(t(10, 90));
    s.surface = p.neutral.tone(t(99, 10));
    s.onSurface = p.neutral.tone(t(10, 90));
    s.surfaceContainerHighest = p.neutral.tone(t(90, 22));
    s.inverseSurface = p.neutral.tone(t(20, 90));
    s.inverseOnSurface = p.neutral.tone(t(95, 20));
    s.shadow = p.neutral.tone(0);
    s.scrim = p.neutral.tone(0);

    s.surfaceVariant = p.neutralVariant.tone(t(90, 30));
    s.onSurfaceVariant = p.neutralVariant.tone(t(30, 80));
    s.outline = p.neutralVariant.tone(t(50, 60));
    s.outlineVariant = p.neutralVariant.tone(t(80, 30));
    return s;
}
