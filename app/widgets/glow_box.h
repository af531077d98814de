#pragma once

#include "widgets/decorated_item.h"

#include <QColor>

// A rounded box with an optional gradient, border and neon glow; children
// are drawn over it. Used for small glowing marks such as a card's header bar.
class GlowBox : public DecoratedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY changed)
    // Fill; with endColor set, a gradient from color to endColor.
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY changed)
    Q_PROPERTY(QColor endColor READ endColor WRITE setEndColor NOTIFY changed)
    // Gradient from top left to bottom right instead of top to bottom.
    Q_PROPERTY(bool diagonal READ diagonal WRITE setDiagonal NOTIFY changed)
    Q_PROPERTY(QColor borderColor READ borderColor WRITE setBorderColor NOTIFY changed)
    Q_PROPERTY(qreal borderWidth READ borderWidth WRITE setBorderWidth NOTIFY changed)
    // Neon glow in glowColor at glowStrength; none while glowColor is unset.
    Q_PROPERTY(QColor glowColor READ glowColor WRITE setGlowColor NOTIFY changed)
    Q_PROPERTY(qreal glowStrength READ glowStrength WRITE setGlowStrength NOTIFY changed)

public:
    explicit GlowBox(QQuickItem *parent = nullptr);

    BoxDecoration decoration() const override;

    qreal radius() const { return m_radius; }
    void setRadius(qreal v);
    QColor color() const { return m_color; }
    void setColor(const QColor &v);
    QColor endColor() const { return m_endColor; }
    void setEndColor(const QColor &v);
    bool diagonal() const { return m_diagonal; }
    void setDiagonal(bool v);
    QColor borderColor() const { return m_borderColor; }
    void setBorderColor(const QColor &v);
    qreal borderWidth() const { return m_borderWidth; }
    void setBorderWidth(qreal v);
    QColor glowColor() const { return m_glowColor; }
    void setGlowColor(const QColor &v);
    qreal glowStrength() const { return m_glowStrength; }
    void setGlowStrength(qreal v);

Q_SIGNALS:
    void changed();

private:
    template <typename T> void assign(T &field, const T &value);

    qreal m_radius = 0;
    QColor m_color = Qt::transparent;
    QColor m_endColor;
    bool m_diagonal = false;
    QColor m_borderColor = Qt::transparent;
    qreal m_borderWidth = 0;
    QColor m_glowColor;
    qreal m_glowStrength = 1;
};
