#pragma once

#include "widgets/box_painter.h"
#include "widgets/glow_item.h"

class BoxShadowItem;

// A GlowItem drawn as a decorated rounded box; subclasses say which
// decoration from their properties. The fill and border are painted on the
// canvas; the shadows below it are drawn by the scene graph from pieces
// shared by every box of the same style. The canvas keeps the shadows'
// reach around the box so that a box of fractional size is painted on the
// same pixels as the shadows around it.
class DecoratedItem : public GlowItem
{
    Q_OBJECT
    QML_ANONYMOUS

public:
    explicit DecoratedItem(QQuickItem *parent = nullptr);

    virtual BoxDecoration decoration() const;
    qreal overflow() const override;
    void paintGlow(QPainter *painter, const QRectF &box, qreal dpr) override;

protected:
    void refreshed() override;

private:
    BoxShadowItem *m_shadow;
};
