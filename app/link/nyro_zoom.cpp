#include "link/nyro_zoom.h"

#include <QtMath>

#include <algorithm>

NyroZoomState::NyroZoomState(QObject *parent) : QObject(parent) {}

QString NyroZoomState::badgeText() const
{
    return QString::number(qRound(m_scale * 100)) + QStringLiteral("%  →  100%");
}

void NyroZoomState::setViewportWidth(qreal width)
{
    if (qFuzzyCompare(width, m_width))
        return;
    m_width = width;
    setTransform(m_viewScale, m_x, m_y);
}

void NyroZoomState::setViewportHeight(qreal height)
{
    if (qFuzzyCompare(height, m_height))
        return;
    m_height = height;
    setTransform(m_viewScale, m_x, m_y);
}

void NyroZoomState::setTransform(qreal scale, qreal x, qreal y)
{
    if (!qIsFinite(scale) || !qIsFinite(x) || !qIsFinite(y))
        return;
    m_viewScale = std::clamp(scale, minScale, maxScale);
    // The enlarged content always covers the viewport.
    m_x = std::clamp(x, m_width - m_width * m_viewScale, 0.0);
    m_y = std::clamp(y, m_height - m_height * m_viewScale, 0.0);
    Q_EMIT transformChanged();
    follow();
}

void NyroZoomState::zoomAt(qreal factor, qreal px, qreal py)
{
    if (!(factor > 0))
        return;
    const qreal scale = std::clamp(m_viewScale * factor, minScale, maxScale);
    const qreal applied = scale / m_viewScale;
    setTransform(scale, px - (px - m_x) * applied, py - (py - m_y) * applied);
}

void NyroZoomState::panBy(qreal dx, qreal dy)
{
    setTransform(m_viewScale, m_x + dx, m_y + dy);
}

void NyroZoomState::reset()
{
    setTransform(1.0, 0, 0);
}

void NyroZoomState::follow()
{
    if (qAbs(m_viewScale - m_scale) <= followStep)
        return;
    m_scale = m_viewScale;
    Q_EMIT scaleChanged();
}
