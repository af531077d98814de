#pragma once

#include <QColor>

enum class Brightness { Light, Dark };

// The colour roles of a Material Design 3 scheme.
struct ColorScheme
{
    // The baseline ("tonal spot") scheme of a seed colour: every role is a
    // fixed tone of one of the seed's core palettes. Dark schemes put the
    // background and surface at tone 10.
    static ColorScheme fromSeed(const QColor &seed, Brightness brightness);

    Brightness brightness = Brightness::Dark;
    QColor primary;
    QColor onPrimary;
    QColor primaryContainer;
    QColor onPrimaryContainer;
    QColor inversePrimary;
    QColor secondary;
    QColor onSecondary;
    QColor secondaryContainer;
    QColor onSecondaryContainer;
    QColor tertiary;
    QColor onTertiary;
    QColor tertiaryContainer;
    QColor onTertiaryContainer;
    QColor error;
    QColor onError;
    QColor errorContainer;
    QColor onErrorContainer;
    QColor background;
    QColor onBackground;
    QColor surface;
    QColor onSurface;
    QColor surfaceVariant;
    QColor onSurfaceVariant;
    QColor surfaceContainerHighest;
    QColor surfaceTint;
    QColor inverseSurface;
    QColor inverseOnSurface;
    QColor outline;
    QColor outlineVariant;
    QColor shadow;
    QColor scrim;
};
