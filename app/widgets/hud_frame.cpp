/*
 * Holds the panel's properties and turns them into a BoxDecoration through hud::hudPanel. Each
 * setter goes through assign(), which calls refresh() and emits changed() only for a new value.
 */
#include "widgets/hud_frame.h"

HudFrame::HudFrame(QQuickItem *parent) : DecoratedItem(parent) {}

template <typename T> void HudFrame::assign(T &field, const T &value)
{
    if (field == value)
        return;
    field = value;
    refresh();
    Q_EMIT changed();
}

BoxDecoration HudFrame::decoration() const
{
    return hud::hudPanel(m_glow, m_tint, m_radius, m_dark, m_accent, m_surface);
}

void HudFrame::setGlow(qreal v)
{
    assign(m_glow, v);
}
void HudFrame::setTint(const QColor &v)
{
    assign(m_tint, v);
}
void HudFrame::setRadius(qreal v)
{
    assign(m_radius, v);
}
void HudFrame::setDark(bool v)
{
    assign(m_dark, v);
}
void HudFrame::setAccent(const QColor &v)
{
    assign(m_accent, v);
}
void HudFrame::setSurface(const QColor &v)
{
    assign(m_surface, v);
}
