#pragma once

#include "widgets/kept_pictures.h"

#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QQuickItem>
#include <QSGNode>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>

#include <cmath>

// Base of the items that draw many laid-out texts as one picture (a heat
// map's labels, a member's chart lines). They lay their texts out once
// every property has its first value and again whenever one that decides
// the layout changes, and paint again for a new pixel ratio.
class LaidTextItem : public QQuickItem
{
    Q_OBJECT
    QML_ANONYMOUS

public:
    explicit LaidTextItem(QQuickItem *parent = nullptr);

protected:
    // Whether the texts are laid out again when the item's width changes:
    // they are for items whose texts wrap or shrink to the width.
    enum class WidthLays { Nothing, Texts };
    LaidTextItem(QQuickItem *parent, WidthLays widthLays);

    // Lays the texts out afresh and asks for a repaint; does nothing until
    // the item is complete.
    virtual void relayout() {}

    // Sets `field` to `value`; true when it changed, and then laid out again.
    template <typename T> bool relaidBy(T &field, const T &value)
    {
        if (field == value)
            return false;
        field = value;
        relayout();
        return true;
    }
    // Sets `field` to `value`; true when it changed, and then repainted.
    template <typename T> bool repaintedBy(T &field, const T &value)
    {
        if (field == value)
            return false;
        field = value;
        update();
        return true;
    }

    // A transparent picture `size` large at `dpr` device pixels a point,
    // with `paint(QPainter &)` drawn on it, antialiased; null when empty.
    template <typename Paint> static QImage painted(const QSizeF &size, qreal dpr, Paint paint)
    {
        const QSize pixels(int(std::ceil(size.width() * dpr)), int(std::ceil(size.height() * dpr)));
        if (pixels.isEmpty())
            return {};
        QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(dpr);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        paint(painter);
        return image;
    }

    // The item's node: a picture `size` large, kept in `kept` under
    // `key(dpr, shift)`, of what `paint(painter, shift)` draws. Texts place
    // each glyph on the window's pixels from where they stand, so the
    // picture is painted as far off the pixel grid as the item stands
    // (`shift`, under a pixel) and shown on whole pixels: its glyphs land
    // where the texts' would. Null when empty or out of a window.
    template <typename Key, typename Paint>
    QSGNode *pictureNode(QSGNode *oldNode, KeptPicture &kept, const QSizeF &size, Key key, Paint paint)
    {
        const qreal dpr = pixelRatio();
        const QPointF shift = offGrid(dpr);
        const QSizeF full(size.width() + shift.x(), size.height() + shift.y());
        const QImage picture = window() && !size.isEmpty() ? kept.picture(key(dpr, shift), [&] {
            return painted(full, dpr, [&](QPainter &painter) { paint(painter, shift); });
        }) : QImage();
        return showPicture(oldNode, picture, shift);
    }

    // `oldNode`, or a new image node, showing `picture` from `-shift`; null
    // (and `oldNode` gone) for no picture.
    QSGNode *showPicture(QSGNode *oldNode, const QImage &picture, const QPointF &shift = {});

    void componentComplete() override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    qreal pixelRatio() const;
    // How far the item stands off the window's pixel grid, in points.
    QPointF offGrid(qreal dpr) const;

    WidthLays m_widthLays = WidthLays::Nothing;
};
