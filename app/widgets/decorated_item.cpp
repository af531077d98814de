#include "widgets/decorated_item.h"

#include "widgets/box_shadow_item.h"

#include <QImage>

#include <atomic>

namespace {

std::atomic<int> painted = 0;

QByteArray pictureKey(const BoxDecoration &d, const QSizeF &box, const QSize &pixels, qreal dpr)
{
    using K = KeptPicture;
    return "box " + K::part(d.radius) + ' ' + K::part(d.fillStart) + ' ' + K::part(d.fillEnd) + ' '
           + QByteArray::number(int(d.direction)) + ' ' + K::part(d.border) + ' ' + K::part(d.borderWidth) + ' '
           + K::part(box.width()) + ' ' + K::part(box.height()) + ' ' + QByteArray::number(pixels.width()) + ' '
           + QByteArray::number(pixels.height()) + ' ' + K::part(dpr);
}

} // namespace

DecoratedItem::DecoratedItem(QQuickItem *parent) : GlowItem(parent), m_shadow(new BoxShadowItem(this))
{
    m_shadow->setZ(-2);
}

BoxDecoration DecoratedItem::decoration() const
{
    return {};
}

qreal DecoratedItem::overflow() const
{
    // The canvas holds only the fill and the border, both inside the box; the
    // shadows around it are drawn apart. A whole-pixel margin keeps the box on
    // the same pixels of the canvas as any other whole margin would, and the
    // canvas small: a reach-wide margin held up to twice the box in
    // transparent pixels, kept in memory for as long as the box is shown.
    return kCanvasMargin;
}

void DecoratedItem::paintGlow(QPainter *painter, const QRectF &box, qreal)
{
    BoxPainter::paint(*painter, box, decoration());
}

QImage DecoratedItem::canvasPicture(const QSize &pixels, qreal dpr)
{
    const BoxDecoration look = decoration();
    return m_picture.picture(pictureKey(look, size(), pixels, dpr), [&] {
        ++painted;
        return BoxPainter::picture(pixels, QRectF(kCanvasMargin, kCanvasMargin, width(), height()), look, dpr);
    });
}

int DecoratedItem::picturesPainted()
{
    return painted;
}

void DecoratedItem::refreshed()
{
    m_shadow->show(QRectF(0, 0, width(), height()), decoration());
}
