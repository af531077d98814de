/*
 * Keeps a canvas, stacked below the children, over the item grown by overflow() on each side, and
 * paints the item's drawing into images for it. Size changes and the end of construction call
 * refresh, which moves the canvas, schedules a repaint, then calls refreshed.
 */
#include "widgets/glow_item.h"

#include "widgets/glow_canvas.h"

#include <QImage>
#include <QPainter>

GlowItem::GlowItem(QQuickItem *parent) : QQuickItem(parent), m_canvas(new GlowCanvas(this))
{
    m_canvas->setZ(-1);
}

qreal GlowItem::overflow() const
{
    return 0;
}

void GlowItem::paintGlow(QPainter *, const QRectF &, qreal) {}

QImage GlowItem::canvasPicture(const QSize &pixels, qreal dpr)
{
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    painter.scale(dpr, dpr);
    // With an overflow of 2, the box starts at (2, 2) in logical units, leaving room for drawing
    // outside it.
    const qreal m = overflow();
    paintGlow(&painter, QRectF(m, m, width(), height()), dpr);
    return image;
}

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
