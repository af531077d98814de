#pragma once

#include "theme/tonal_palette.h"

#include <QColor>

class Hct;

// The six tonal palettes a Material colour scheme is drawn from, derived
// from one seed colour: the seed's hue carries the accents (the primary
// kept at least moderately colourful), a hue 60° on gives the tertiary,
// near-greys of the same hue give the neutrals, and the error palette is a
// fixed red.
class CorePalette
{
public:
    explicit CorePalette(const QColor &seed);

    TonalPalette primary;
    TonalPalette secondary;
    TonalPalette tertiary;
    TonalPalette neutral;
    TonalPalette neutralVariant;
    TonalPalette error;

private:
    explicit CorePalette(const Hct &seed);
};
