#include "widgets/decorated_item.h"

#include "widgets/box_shadow_item.h"

#include <QImage>

#include <atomic>

namespace {

std::atomic<int> painted = 0;

QByteArray pictureKey(const BoxDecoration &d, const QSizeF &box, const QSize &pixels, qreal dpr)
{
    const auto number = [](qreal v) { return QByteArray::number(v, 'g', 17); };
    const auto colour = [](const QColor &c) { return QByteArray::number(c.rgba64(), 16); };
    return "box " + number(d.radius) + ' ' + colour(d.fillStart) + ' ' + colour(d.fillEnd) + ' '
           + QByteArray::number(int(d.direction)) + ' ' + colour(d.border) + ' ' + number(d.borderWidth) + ' '
           + number(box.width()) + ' ' + number(box.height()) + ' ' + QByteArray::number(pixels.width()) + ' '
           + QByteArray::number(pixels.height()) + ' ' + number(dpr);
}

} // namespace

DecoratedItem::DecoratedItem(QQuickItem *parent) : GlowItem(parent), m_shadow(new BoxShadowItem(this))
{
    m_shadow->setZ(-2);
}

DecoratedItem::~DecoratedItem() = default;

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
    const QByteArray key = pictureKey(look, size(), pixels, dpr);
    if (QImage found = m_picture.show(key); !found.isNull())
        return found;
    const QImage picture
        = BoxPainter::picture(pixels, QRectF(kCanvasMargin, kCanvasMargin, width(), height()), look, dpr);
    ++painted;
    m_picture.keep(key, picture);
    return picture;
}

int DecoratedItem::picturesPainted()
{
    return painted;
}

void DecoratedItem::refreshed()
{
    m_shadow->show(QRectF(0, 0, width(), height()), decoration());
}
