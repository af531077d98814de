/*
 * Maps GlowBox's properties onto a BoxDecoration for DecoratedItem to paint. Each setter goes
 * through assign, which ignores equal values and otherwise stores the value, refreshes the canvas
 * and emits the one shared changed signal.
 */
#include "widgets/glow_box.h"

GlowBox::GlowBox(QQuickItem *parent) : DecoratedItem(parent) {}

template <typename T> void GlowBox::assign(T &field, const T &value)
{
    if (field == value)
        return;
    field = value;
    refresh();
    Q_EMIT changed();
}

BoxDecoration GlowBox::decoration() const
{
    BoxDecoration d;
    d.radius = m_radius;
    d.fillStart = m_color;
    // An unset end colour makes the gradient a flat fill in color.
    d.fillEnd = m_endColor.isValid() ? m_endColor : m_color;
    d.direction = m_diagonal ? BoxDecoration::Direction::Diagonal : BoxDecoration::Direction::Vertical;
    d.border = m_borderColor;
    d.borderWidth = m_borderWidth;
    // Without a valid glow colour the decoration keeps its default shadows.
    if (m_glowColor.isValid())
        d.shadows = hud::neonGlow(m_glowColor, m_glowStrength);
    return d;
}

void GlowBox::setRadius(qreal v)
{
    assign(m_radius, v);
}
void GlowBox::setColor(const QColor &v)
{
    assign(m_color, v);
}
void GlowBox::setEndColor(const QColor &v)
{
    assign(m_endColor, v);
}
void GlowBox::setDiagonal(bool v)
{
    assign(m_diagonal, v);
}
void GlowBox::setBorderColor(const QColor &v)
{
    assign(m_borderColor, v);
}
void GlowBox::setBorderWidth(qreal v)
{
    assign(m_borderWidth, v);
}
void GlowBox::setGlowColor(const QColor &v)
{
    assign(m_glowColor, v);
}
void GlowBox::setGlowStrength(qreal v)
{
    assign(m_glowStrength, v);
}
