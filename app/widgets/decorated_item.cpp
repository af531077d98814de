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
    return BoxPainter::overflow(decoration());
}

void DecoratedItem::paintGlow(QPainter *painter, const QRectF &box, qreal)
{
    BoxPainter::paint(*painter, box, decoration());
}

void DecoratedItem::refreshed()
{
    m_shadow->show(QRectF(0, 0, width(), height()), decoration());
}
