/*
 * The QColor constructor converts the seed to HCT and delegates; each palette then takes the
 * seed's hue with a fixed chroma, the primary's never below 48.
 */
#include "theme/core_palette.h"

#include "theme/hct.h"

#include <algorithm>

CorePalette::CorePalette(const QColor &seed) : CorePalette(Hct::fromRgb(seed.rgb())) { }

CorePalette::CorePalette(const Hct &seed)
    : primary(seed.hue(), std::max(48.0, seed.chroma())), secondary(seed.hue(), 16.0),
      tertiary(seed.hue() + 60.0, 24.0), neutral(seed.hue(), 4.0), neutralVariant(seed.hue(), 8.0),
      error(25.0, 84.0)
{ }
