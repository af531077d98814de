#include "widgets/laid_text_item.h"

#include <QQuickWindow>
#include <QSGImageNode>

#include <cmath>

LaidTextItem::LaidTextItem(QQuickItem *parent) : LaidTextItem(parent, WidthLays::Nothing) {}

LaidTextItem::LaidTextItem(QQuickItem *parent, WidthLays widthLays) : QQuickItem(parent), m_widthLays(widthLays)
{
    setFlag(ItemHasContents);
}

void LaidTextItem::componentComplete()
{
    QQuickItem::componentComplete();
    relayout();
}

void LaidTextItem::itemChange(ItemChange change, const ItemChangeData &value)
{
    // The pictures are painted for the window's pixel ratio.
    if (change == ItemDevicePixelRatioHasChanged)
        update();
    QQuickItem::itemChange(change, value);
}

void LaidTextItem::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (m_widthLays == WidthLays::Texts && newGeometry.width() != oldGeometry.width())
        relayout();
}

qreal LaidTextItem::pixelRatio() const
{
    return window() ? window()->effectiveDevicePixelRatio() : 1;
}

QPointF LaidTextItem::offGrid(qreal dpr) const
{
    const QPointF origin = mapToScene(QPointF(0, 0)) * dpr;
    return QPointF(origin.x() - std::floor(origin.x()), origin.y() - std::floor(origin.y())) / dpr;
}

QSGNode *LaidTextItem::showPicture(QSGNode *oldNode, const QImage &picture, const QPointF &shift)
{
    QQuickWindow *w = window();
    if (!w || picture.isNull()) {
        delete oldNode;
        return nullptr;
    }
    auto *node = static_cast<QSGImageNode *>(oldNode);
    if (!node) {
        node = w->createImageNode();
        node->setOwnsTexture(true);
        node->setFiltering(QSGTexture::Nearest);
    }
    node->setTexture(w->createTextureFromImage(picture));
    node->setRect(QRectF(-shift, picture.deviceIndependentSize()));
    return node;
}
