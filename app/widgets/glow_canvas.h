#pragma once

#include <QQuickPaintedItem>

class GlowItem;

// The painted surface of a GlowItem; it only forwards painting.
class GlowCanvas : public QQuickPaintedItem
{
public:
    explicit GlowCanvas(GlowItem *owner);
    void paint(QPainter *painter) override;

private:
    GlowItem *m_owner;
};
