#pragma once

#include <QColor>
#include <QList>
#include <QPointF>
#include <QSizeF>

#include <array>

class QPainter;

// One round colour glow of the page background.
struct HudGlow {
    QPointF centre;
    qreal radius = 0;
    QColor color; // at the centre; fully transparent at the rim
};

// Where everything of the page background goes for one area size.
struct HudBackdropLayout {
    QColor top; // vertical gradient, top colour
    QColor bottom; // and bottom colour
    std::array<HudGlow, 2> glows;
    QList<qreal> verticalLines; // x of each 1-pixel line, top to bottom
    QList<qreal> horizontalLines; // y of each 1-pixel line, left to right
    QColor gridColor;
};

// The page background of the heads-up look: a vertical wash, two large
// colour glows and a faint 36-pixel grid.
class HudPainter
{
public:
    static constexpr qreal gridStep = 36;

    HudPainter(const QColor &accent, const QColor &second, const QColor &base, bool dark);

    HudBackdropLayout layout(const QSizeF &size) const;
    void paint(QPainter &painter, const QSizeF &size) const;

    // Repainting is needed only when one of the four inputs changed.
    bool operator==(const HudPainter &) const = default;

    QColor accent() const { return m_accent; }
    QColor second() const { return m_second; }
    QColor base() const { return m_base; }
    bool dark() const { return m_dark; }

private:
    QColor m_accent;
    QColor m_second;
    QColor m_base;
    bool m_dark;
};
