#pragma once

#include "widgets/hud_style.h"

#include <QQuickItem>

// The blurred shadows of a decorated box, drawn by the scene graph from one
// small texture per style and window (see ShadowSlices) that every box of
// that style shares, cut into nine pieces and stretched to the box. The item
// covers the box grown by the shadows' reach on every side.
class BoxShadowItem : public QQuickItem
{
    Q_OBJECT

public:
    explicit BoxShadowItem(QQuickItem *parent = nullptr);

    // Places the shadows of `decoration` (radius and shadows) around a box
    // of `box` in the parent's coordinates.
    void show(const QRectF &box, const BoxDecoration &decoration);

protected:
    void itemChange(ItemChange change, const ItemChangeData &value) override;
    QSGNode *updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *data) override;

private:
    QSizeF m_box;
    BoxDecoration m_decoration;
};
