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
    // A canvas that is not shown (a section still being made in the
    // background, a panel kept hidden until it is wanted) is painted once it
    // is shown, at the size it has then: a section being made passes through
    // sizes that are never seen.
    if (!isVisible())
        return node;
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
    if (change == ItemDevicePixelRatioHasChanged || (change == ItemVisibleHasChanged && value.boolValue))
        update();
    QQuickItem::itemChange(change, value);
}
