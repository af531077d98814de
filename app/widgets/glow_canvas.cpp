#include "widgets/glow_canvas.h"

#include "widgets/glow_item.h"

#include <QQuickWindow>

GlowCanvas::GlowCanvas(GlowItem *owner) : QQuickPaintedItem(owner), m_owner(owner)
{
    setAntialiasing(true);
}

void GlowCanvas::paint(QPainter *painter)
{
    const qreal m = m_owner->overflow();
    const qreal dpr = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    m_owner->paintGlow(painter, QRectF(m, m, m_owner->width(), m_owner->height()), dpr);
}
