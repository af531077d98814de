/*
 * Computes where the page background goes for a given size, and paints it with QPainter. layout()
 * derives every colour and position from the four inputs. paint() draws that layout as wash, then
 * glows, then grid, and restores the painter's state afterwards.
 */
#include "widgets/hud_painter.h"

#include "widgets/hud_style.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

HudPainter::HudPainter(const QColor &accent, const QColor &second, const QColor &base, bool dark)
    : m_accent(accent), m_second(second), m_base(base), m_dark(dark)
{}

HudBackdropLayout HudPainter::layout(const QSizeF &size) const
{
    // A negative size counts as zero, which gives no grid lines and glows of radius zero.
    const qreal w = qMax<qreal>(0, size.width());
    const qreal h = qMax<qreal>(0, size.height());
    HudBackdropLayout out;
    out.top = m_base;
    out.bottom = hud::over(m_accent, m_dark ? 0.05 : 0.04, m_base);
    // The radius follows the longer side. For 1000x600, r is 550 for the first glow and 495 for
    // the second, placed near the top-left and bottom-right corners.
    const qreal r = 0.55 * qMax(w, h);
    out.glows[0] = HudGlow {QPointF(0.08 * w, 0.02 * h), r, hud::alpha(m_accent, m_dark ? 0.16 : 0.07)};
    out.glows[1] = HudGlow {QPointF(0.95 * w, 0.92 * h), 0.9 * r, hud::alpha(m_second, m_dark ? 0.12 : 0.05)};
    // Lines run every 36 units from 0 and stop short of the edge: a width of 100 gives x = 0, 36
    // and 72.
    for (qreal x = 0; x < w; x += gridStep)
        out.verticalLines.append(x);
    for (qreal y = 0; y < h; y += gridStep)
        out.horizontalLines.append(y);
    out.gridColor = m_dark ? hud::alpha(Qt::white, 0.035) : hud::alpha(m_accent, 0.05);
    return out;
}

void HudPainter::paint(QPainter &painter, const QSizeF &size) const
{
    // An empty size draws nothing and leaves the painter untouched.
    if (size.isEmpty())
        return;
    const HudBackdropLayout l = layout(size);
    const QRectF area(QPointF(0, 0), size);
    painter.save();
    painter.setPen(Qt::NoPen);

    QLinearGradient wash(0, 0, 0, size.height());
    wash.setColorAt(0, l.top);
    wash.setColorAt(1, l.bottom);
    painter.fillRect(area, wash);

    painter.setRenderHint(QPainter::Antialiasing);
    for (const HudGlow &glow : l.glows) {
        // Glows of zero or negative radius are skipped.
        if (glow.radius <= 0)
            continue;
        QRadialGradient g(glow.centre, glow.radius);
        QColor rim = glow.color;
        rim.setAlpha(0);
        g.setColorAt(0, glow.color);
        g.setColorAt(1, rim);
        painter.setBrush(g);
        painter.drawEllipse(glow.centre, glow.radius, glow.radius);
    }

    // Whole-pixel rectangles keep the grid one crisp pixel wide.
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (const qreal x : l.verticalLines)
        painter.fillRect(QRectF(x, 0, 1, size.height()), l.gridColor);
    for (const qreal y : l.horizontalLines)
        painter.fillRect(QRectF(0, y, size.width(), 1), l.gridColor);
    painter.restore();
}
