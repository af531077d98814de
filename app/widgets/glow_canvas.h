#pragma once

#include <QQuickItem>

class GlowItem;

// The painted surface of a GlowItem. The owner's drawing is painted into an
// image whenever it changes while shown, and handed to the scene graph as a texture; the
// image is not kept, so a canvas holds its pixels once (a painted item keeps
// its own copy beside the texture, and the software renderer a second one).
class GlowCanvas : public QQuickItem
{
public:
    explicit GlowCanvas(GlowItem *owner);

protected:
    QSGNode *updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *data) override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private:
    GlowItem *m_owner;
};
