#pragma once

#include <QColor>

// All tones (0 black .. 100 white) of one hue and chroma.
class TonalPalette
{
public:
    TonalPalette(double hue, double chroma);
    // The hue and chroma of a colour.
    static TonalPalette fromColor(const QColor &color);

    double hue() const { return m_hue; }
    double chroma() const { return m_chroma; }
    QColor tone(double tone) const;

private:
    double m_hue;
    double m_chroma;
};
