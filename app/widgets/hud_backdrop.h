#pragma once

#include "widgets/hud_painter.h"

#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

// Item that paints the page background with HudPainter. It repaints when it
// is resized or one of its four inputs changes, never otherwise.
// HudBackground.qml binds it to the theme and fills its parent.
class HudBackdrop : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor accent READ accent WRITE setAccent NOTIFY changed)
    Q_PROPERTY(QColor second READ second WRITE setSecond NOTIFY changed)
    Q_PROPERTY(QColor base READ base WRITE setBase NOTIFY changed)
    Q_PROPERTY(bool dark READ dark WRITE setDark NOTIFY changed)

public:
    explicit HudBackdrop(QQuickItem *parent = nullptr);

    void paint(QPainter *painter) override;

    QColor accent() const { return m_painter.accent(); }
    void setAccent(const QColor &v);
    QColor second() const { return m_painter.second(); }
    void setSecond(const QColor &v);
    QColor base() const { return m_painter.base(); }
    void setBase(const QColor &v);
    bool dark() const { return m_painter.dark(); }
    void setDark(bool v);

Q_SIGNALS:
    void changed();

protected:
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    void use(const HudPainter &painter);

    HudPainter m_painter;
};
