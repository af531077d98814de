#include "theme/tonal_palette.h"

#include "theme/color_utils.h"
#include "theme/hct.h"

TonalPalette::TonalPalette(double hue, double chroma)
    : m_hue(colorutils::sanitizeDegrees(hue)), m_chroma(chroma)
{ }

TonalPalette TonalPalette::fromColor(const QColor &color)
{
    const Hct hct = Hct::fromRgb(color.rgb());
    return TonalPalette(hct.hue(), hct.chroma());
}

QColor TonalPalette::tone(double tone) const
{
    return QColor::fromRgb(Hct::solveToRgb(m_hue, m_chroma, tone));
}
