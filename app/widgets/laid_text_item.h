#pragma once

#include <QImage>
#include <QPainter>
#include <QQuickItem>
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

    void componentComplete() override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;
};
