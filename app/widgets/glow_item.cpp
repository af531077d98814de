#include "widgets/glow_item.h"

#include "widgets/glow_canvas.h"

GlowItem::GlowItem(QQuickItem *parent) : QQuickItem(parent), m_canvas(new GlowCanvas(this))
{
    m_canvas->setZ(-1);
}

qreal GlowItem::overflow() const
{
    return 0;
}

void GlowItem::paintGlow(QPainter *, const QRectF &, qreal) {}

void GlowItem::refresh()
{
    const qreal m = overflow();
    m_canvas->setPosition(QPointF(-m, -m));
    m_canvas->setSize(QSizeF(width() + 2 * m, height() + 2 * m));
    m_canvas->update();
    refreshed();
}

void GlowItem::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        refresh();
}

void GlowItem::componentComplete()
{
    QQuickItem::componentComplete();
    refresh();
}
