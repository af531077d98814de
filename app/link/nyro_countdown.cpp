/*
 * Keeps a countdown text in step with NyroPlaces. Setting until or after recomputes the text at
 * once, and while active a repeating timer recomputes it every redrawMs. textChanged is emitted
 * only when the computed text differs.
 */
#include "link/nyro_countdown.h"

#include "link/nyro_places.h"

NyroCountdown::NyroCountdown(QObject *parent) : QObject(parent)
{
    m_timer.setInterval(redrawMs);
    connect(&m_timer, &QTimer::timeout, this, &NyroCountdown::update);
}

void NyroCountdown::setUntil(const QString &until)
{
    m_until = until;
    update();
}

void NyroCountdown::setAfter(const QString &after)
{
    m_after = after;
    update();
}

void NyroCountdown::setActive(bool active)
{
    // Setting the current state again returns early, so activeChanged fires only on a real start
    // or stop.
    if (active == m_timer.isActive())
        return;
    if (active) {
        update();
        m_timer.start();
    } else {
        m_timer.stop();
    }
    Q_EMIT activeChanged();
}

void NyroCountdown::update()
{
    const QString text = NyroPlaces::instance().countdown(m_until, m_after);
    if (text == m_text)
        return;
    m_text = text;
    Q_EMIT textChanged();
}
