#pragma once

#include "widgets/box_painter.h"
#include "widgets/glow_item.h"
#include "widgets/kept_pictures.h"

class BoxShadowItem;

// A GlowItem drawn as a decorated rounded box; subclasses say which
// decoration from their properties. The fill and border are painted on the
// canvas; the shadows below it are drawn by the scene graph from pieces
// shared by every box of the same style. The canvas is the box with a
// one-pixel margin for the smoothed edge.
//
// A page made again (a tab opened again, a reading shown again) has the same
// boxes at the same sizes: their pictures are kept (KeptPicture) and found
// again instead of being painted once more.
class DecoratedItem : public GlowItem
{
    Q_OBJECT
    QML_ANONYMOUS

public:
    explicit DecoratedItem(QQuickItem *parent = nullptr);

    virtual BoxDecoration decoration() const;
    qreal overflow() const override;
    void paintGlow(QPainter *painter, const QRectF &box, qreal dpr) override;
    // The picture of the box, from the pictures kept of boxes of the same
    // decoration and size where there is one.
    QImage canvasPicture(const QSize &pixels, qreal dpr) override;

    // How many pictures were painted rather than found among those kept.
    static int picturesPainted();

protected:
    void refreshed() override;

private:
    static constexpr qreal kCanvasMargin = 1;

    BoxShadowItem *m_shadow;
    KeptPicture m_picture;
};
