#pragma once

#include <QColor>
#include <QString>

#include <algorithm>

// The reading's colour language on paper. The same tables as the application's score
// colours (pillar colours, band colours of a total out of 40, the depth of a score out of
// 10), kept here in a few lines so that the service does not link the application. The
// application draws light numbers on a dark page; paper is white, so a deep cell carries a
// white number and a pale one an ink number, and heat cells deepen towards slate instead
// of towards white.
namespace reportcolours {

inline QColor violet() { return QColor(0xA7, 0x8B, 0xFA); }
inline QColor rose() { return QColor(0xFB, 0x71, 0x85); }
inline QColor ink() { return QColor(0x0F, 0x17, 0x2A); }
inline QColor slate() { return QColor(0x33, 0x41, 0x55); }
inline QColor heading() { return QColor(0x5B, 0x21, 0xB6); } // a violet dark enough for print

// Pillar index 0 Health .. 3 Spirituality; -1 for a name without a colour (violet).
inline QColor pillarColour(int pillar)
{
    switch (pillar) {
    case 0: return QColor(0x10, 0xB9, 0x81);
    case 1: return QColor(0xCA, 0x8A, 0x04);
    case 2: return QColor(0xDB, 0x27, 0x77);
    case 3: return QColor(0x7C, 0x3A, 0xED);
    default: return violet();
    }
}

// Band colour of a total out of 40, compared as sent.
inline QColor totalColour(double total)
{
    if (total >= 32)
        return QColor(0x2B, 0xF0, 0xA0);
    if (total >= 24)
        return QColor(0xA3, 0xE6, 0x35);
    if (total >= 16)
        return QColor(0xFF, 0xB2, 0x3F);
    return QColor(0xFF, 0x4D, 0x6D);
}

inline QColor over(QColor c, double alpha) // c at alpha over white paper
{
    alpha = std::clamp(alpha, 0.0, 1.0);
    return QColor::fromRgbF(float(1 - alpha + alpha * c.redF()), float(1 - alpha + alpha * c.greenF()),
                            float(1 - alpha + alpha * c.blueF()));
}

// A pillar score cell: the pillar's colour at clamp(0.085 * score + 0.12, 0, 1).
inline QColor scoreFill(long long whole, int pillar)
{
    return over(pillarColour(pillar), 0.085 * double(whole) + 0.12);
}
inline QColor scoreNumber(long long whole) { return whole >= 6 ? QColor(Qt::white) : ink(); }

// A forecast heat cell: depth clamp(0.085 * score + 0.06, 0, 1), violet on the family's row
// (the deeper Spirituality violet, so that a white number stays readable on paper).
inline QColor heatFill(long long whole, bool collective)
{
    const double b = std::clamp(0.085 * double(whole) + 0.06, 0.0, 1.0);
    return collective ? over(pillarColour(3), b) : over(slate(), 0.85 * b);
}
inline QColor heatNumber(long long whole) { return whole >= 6 ? QColor(Qt::white) : ink(); }

} // namespace reportcolours
