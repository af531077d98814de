#include "widgets/decorated_item.h"

#include "widgets/box_shadow_item.h"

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

void DecoratedItem::refreshed()
{
    m_shadow->show(QRectF(0, 0, width(), height()), decoration());
}
