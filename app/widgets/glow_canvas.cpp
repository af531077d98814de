#include "widgets/glow_canvas.h"

#include "widgets/glow_item.h"

#include <QImage>
#include <QQuickWindow>
#include <QSGImageNode>


GlowCanvas::GlowCanvas(GlowItem *owner) : QQuickItem(owner), m_owner(owner)
{
    setFlag(ItemHasContents);
}

QSGNode *GlowCanvas::updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *)
{
    auto *node = static_cast<QSGImageNode *>(oldNode);
    const qreal dpr = window()->effectiveDevicePixelRatio();
    // The canvas rounded to whole logical pixels, drawn one to one at the
    // device's pixel ratio.
    const QSize size(qRound(width()), qRound(height()));
    const QSize pixels = size * dpr;
    if (pixels.isEmpty()) {
        delete node;
        return nullptr;
    }
    const QImage image = m_owner->canvasPicture(pixels, dpr);
    if (!node) {
        node = window()->createImageNode();
        node->setOwnsTexture(true);
    }
    // The texture takes the pixels; the image goes with this scope.
    node->setTexture(window()->createTextureFromImage(image));
    node->setFiltering(smooth() ? QSGTexture::Linear : QSGTexture::Nearest);
    node->setRect(QRectF(QPointF(0, 0), size));
    return node;
}

void GlowCanvas::itemChange(ItemChange change, const ItemChangeData &value)
{
    if (change == ItemDevicePixelRatioHasChanged)
        update();
    QQuickItem::itemChange(change, value);
}
