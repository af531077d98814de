#pragma once

#include <QRgb>

// A colour by hue, chroma and tone: CAM16 hue and chroma with the L* of
// CIELAB as tone. Tone differences predict contrast, which is why the
// Material colour schemes are built in this space.
//
// Only sRGB colours are represented: asking for a chroma the gamut does not
// hold at that hue and tone gives the most colourful sRGB colour there, and
// hue(), chroma() and tone() then describe that colour.
class Hct
{
public:
    static Hct fromRgb(QRgb rgb);
    static Hct from(double hue, double chroma, double tone);

    // The sRGB colour of the given hue (degrees), chroma and tone (0..100).
    static QRgb solveToRgb(double hue, double chroma, double tone);

    double hue() const { return m_hue; }
    double chroma() const { return m_chroma; }
    double tone() const { return m_tone; }
    QRgb toRgb() const { return m_rgb; }

private:
    explicit Hct(QRgb rgb);

    double m_hue = 0;
    double m_chroma = 0;
    double m_tone = 0;
    QRgb m_rgb = 0;
};
