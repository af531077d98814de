#pragma once

#include "widgets/hud_painter.h"

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

// Item that draws the page background HudPainter describes, as scene-graph
// nodes: the wash and the two glows are small gradient images stretched by
// the GPU, the grid is one-pixel rectangles (gridRects). Nothing is painted
// on the CPU when the window is resized; the images are made again only when
// one of the four inputs changes. HudBackground.qml binds it to the theme
// and fills its parent.
class HudBackdrop : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor accent READ accent WRITE setAccent NOTIFY changed)
    Q_PROPERTY(QColor second READ second WRITE setSecond NOTIFY changed)
    Q_PROPERTY(QColor base READ base WRITE setBase NOTIFY changed)
    Q_PROPERTY(bool dark READ dark WRITE setDark NOTIFY changed)

public:
    explicit HudBackdrop(QQuickItem *parent = nullptr);

    QColor accent() const { return m_painter.accent(); }
    void setAccent(const QColor &v);
    QColor second() const { return m_painter.second(); }
    void setSecond(const QColor &v);
    QColor base() const { return m_painter.base(); }
    void setBase(const QColor &v);
    bool dark() const { return m_painter.dark(); }
    void setDark(bool v);

    // The gradient images the scene graph stretches: the wash from `top` to
    // `bottom`, and a glow of `color` at its centre fading to nothing at the
    // rim. Made again only when the colours change.
    static QImage washImage(const QColor &top, const QColor &bottom);
    static QImage glowImage(const QColor &color);

    // The rectangles the grid of `layout` is drawn as, in the backdrop's
    // coordinates, for a window of `dpr` device pixels to a point. A vertical
    // line is cut into pieces under 96 device pixels tall: this Qt's raster
    // engine hands every fill of 96 rows or more to its thread pool in parts
    // and waits for them, which for a line one pixel wide costs far more than
    // the fill (some 7 ms for the grid of a window drawn afresh). The pieces
    // meet on the same coordinate, so no pixel is filled twice.
    static QList<QRectF> gridRects(const HudBackdropLayout &layout, const QSizeF &size, qreal dpr);

    // How many times the images were made, for tests of when that happens.
    int imagesMade() const { return m_imagesMade; }

Q_SIGNALS:
    void changed();

protected:
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;
    QSGNode *updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *data) override;

private:
    void use(const HudPainter &painter);

    HudPainter m_painter;
    bool m_newColours = true;
    int m_imagesMade = 0;
};
