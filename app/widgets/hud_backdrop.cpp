#include "widgets/hud_backdrop.h"

#include <QPainter>

HudBackdrop::HudBackdrop(QQuickItem *parent)
    : QQuickPaintedItem(parent),
      m_painter(QColor(0xFB, 0x71, 0x85), QColor(0xA7, 0x8B, 0xFA), QColor(0x07, 0x0A, 0x12), true)
{
    setOpaquePainting(true);
}

void HudBackdrop::paint(QPainter *painter)
{
    m_painter.paint(*painter, size());
}

void HudBackdrop::use(const HudPainter &painter)
{
    if (painter == m_painter)
        return;
    m_painter = painter;
    update();
    Q_EMIT changed();
}

void HudBackdrop::setAccent(const QColor &v)
{
    use(HudPainter(v, second(), base(), dark()));
}

void HudBackdrop::setSecond(const QColor &v)
{
    use(HudPainter(accent(), v, base(), dark()));
}

void HudBackdrop::setBase(const QColor &v)
{
    use(HudPainter(accent(), second(), v, dark()));
}

void HudBackdrop::setDark(bool v)
{
    use(HudPainter(accent(), second(), base(), v));
}

void HudBackdrop::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        update();
}
