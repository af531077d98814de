#pragma once

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLineF>
#include <QPointF>
#include <QStyleHints>

#include <utility>

// Tells a tap from a drag or a long press, as a tap handler would: a press
// that ends, soon enough, where it began (within the drag distance). Points
// are in scene coordinates.
class TapTracker
{
public:
    void press(const QPointF &at)
    {
        m_pressed = true;
        m_at = at;
        m_time.start();
    }
    // A press that moves beyond the drag distance is no tap: the page may
    // scroll instead.
    void move(const QPointF &at)
    {
        if (m_pressed && far(at))
            m_pressed = false;
    }
    // Whether the release at `at` ends a tap.
    bool release(const QPointF &at)
    {
        const bool pressed = std::exchange(m_pressed, false);
        const bool held
            = m_time.isValid() && m_time.elapsed() > QGuiApplication::styleHints()->mousePressAndHoldInterval();
        return pressed && !held && !far(at);
    }
    void cancel() { m_pressed = false; }

private:
    bool far(const QPointF &at) const
    {
        return QLineF(at, m_at).length() > QGuiApplication::styleHints()->startDragDistance();
    }

    bool m_pressed = false;
    QPointF m_at;
    QElapsedTimer m_time;
};
