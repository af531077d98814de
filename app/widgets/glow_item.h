#pragma once

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

class GlowCanvas;
class QPainter;

// Base of the items whose glow spills outside their own rectangle. The
// drawing lives on a canvas child that is larger than the item by
// overflow() on every side and sits below the item's other children, so
// children declared in QML are drawn over it.
class GlowItem : public QQuickItem
{
    Q_OBJECT
    QML_ANONYMOUS

public:
    explicit GlowItem(QQuickItem *parent = nullptr);

    // Distance the drawing reaches beyond the item on each side.
    virtual qreal overflow() const;
    // Draws the item with its own rectangle at `box` in canvas coordinates.
    virtual void paintGlow(QPainter *painter, const QRectF &box, qreal dpr);
    // The canvas's picture, `pixels` large at `dpr`: transparent, with
    // paintGlow() drawn on it. Called where the scene graph is updated.
    virtual QImage canvasPicture(const QSize &pixels, qreal dpr);

protected:
    // Call when anything drawn changes.
    void refresh();
    // Called at the end of refresh(), for drawing that is not on the canvas.
    virtual void refreshed() {}
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void componentComplete() override;

private:
    GlowCanvas *m_canvas;
};
