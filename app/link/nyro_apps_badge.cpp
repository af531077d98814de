#include "link/nyro_apps_badge.h"

#include "i18n/i18n.h"
#include "i18n/i18n_state.h"

NyroAppsBadge::NyroAppsBadge(QObject *parent) : QObject(parent)
{
    connect(&I18n::instance(), &I18n::langChanged, this, &NyroAppsBadge::tipChanged);
    connect(this, &NyroAppsBadge::countChanged, this, &NyroAppsBadge::tipChanged);
}

NyroAppsBadge &NyroAppsBadge::instance()
{
    static NyroAppsBadge *badge = new NyroAppsBadge(nullptr);
    return *badge;
}

NyroAppsBadge *NyroAppsBadge::create(QQmlEngine *, QJSEngine *)
{
    NyroAppsBadge *badge = &instance();
    QQmlEngine::setObjectOwnership(badge, QQmlEngine::CppOwnership);
    return badge;
}

QString NyroAppsBadge::countText() const
{
    return m_count > 99 ? QStringLiteral("99+") : QString::number(m_count);
}

QString NyroAppsBadge::tip() const
{
    const QString apps = rt(QStringLiteral("ORVELA apps"));
    if (m_count <= 0)
        return apps;
    return apps + QStringLiteral(" · ") + rt(QStringLiteral("Update available"));
}

void NyroAppsBadge::setCount(int count)
{
    count = std::max(0, count);
    if (count == m_count)
        return;
    m_count = count;
    Q_EMIT countChanged();
}

void NyroAppsBadge::setChecking(bool checking)
{
    if (checking == m_checking)
        return;
    m_checking = checking;
    Q_EMIT checkingChanged();
}

void NyroAppsBadge::setAutomaticCheck(Check check)
{
    m_automatic = std::move(check);
    if (m_buttonShown)
        buttonShown();
}

void NyroAppsBadge::buttonShown()
{
    m_buttonShown = true;
    if (m_automaticRan || !m_automatic)
        return;
    m_automaticRan = true;
    m_automatic();
}

void NyroAppsBadge::checkNow()
{
    if (m_checking)
        return;
    if (m_onDemand)
        m_onDemand();
}
