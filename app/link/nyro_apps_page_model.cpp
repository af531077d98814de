/*
 * Drives the companion apps page. start() follows registry and foreground changes, then begins an
 * asynchronous load that learns which applications are installed, merges the shared and own
 * profiles, fills the list model and asks the badge for an update check. Update state is not
 * stored here; it is read from the NyroAppsBadge singleton, whose signals are forwarded as
 * changed(). Messages are kept in English and translated when read, so a language change only
 * re-emits signals, and a single-shot timer clears each message.
 */
#include "link/nyro_apps_page_model.h"

#include "i18n/i18n.h"
#include "i18n/i18n_state.h"
#include "link/nyro_apps_badge.h"
#include "link/nyro_hookup.h"
#include "link/nyro_registry.h"

#include <QGuiApplication>
#include <QPointer>

#include <memory>

NyroAppsPageModel::NyroAppsPageModel(QObject *parent) : QObject(parent), m_apps(this)
{
    m_messageTimer.setSingleShot(true);
    m_messageTimer.setInterval(messageMs);
    // The timer is single-shot and restarted by every showMessage(), so a new message always stays
    // the full messageMs from when it was set.
    connect(&m_messageTimer, &QTimer::timeout, this, [this] {
        m_message.clear();
        Q_EMIT messageChanged();
    });
    // Translated texts are produced on read, so re-emitting the signals is enough for QML to fetch
    // them in the new language.
    connect(&I18n::instance(), &I18n::langChanged, this, [this] {
        m_apps.refresh();
        Q_EMIT changed();
        Q_EMIT messageChanged();
    });
    NyroAppsBadge &badge = NyroAppsBadge::instance();
    connect(&badge, &NyroAppsBadge::countChanged, this, &NyroAppsPageModel::changed);
    connect(&badge, &NyroAppsBadge::checkingChanged, this, &NyroAppsPageModel::changed);
}

NyroAppsPageModel::~NyroAppsPageModel() = default;

QStringList NyroAppsPageModel::chips() const
{
    QStringList out;
    for (const QString &key : nyroProfileKeys()) {
        const QString value = m_profile.value(key);
        if (!value.isEmpty())
            out.append(nyroFieldName(key) + QStringLiteral(": ") + value);
    }
    return out;
}

QString NyroAppsPageModel::selfEmoji() const
{
    const auto self = nyroAppById(NyroApp::selfId);
    return self ? self->emoji : QString();
}

bool NyroAppsPageModel::allUpToDate() const
{
    // While a check runs the card is never reported as up to date, even with a count of 0.
    return !checking() && NyroAppsBadge::instance().count() == 0;
}

bool NyroAppsPageModel::checking() const
{
    return NyroAppsBadge::instance().checking();
}

QString NyroAppsPageModel::message() const
{
    return m_message.isEmpty() ? QString() : rt(m_message);
}

NyroProfile NyroAppsPageModel::mergedProfile(const NyroProfile &shared, const NyroProfile &own)
{
    NyroProfile merged = shared;
    // A blank own value does not hide the shared one: an own name of "  " keeps the shared name,
    // while a non-blank own value replaces it untrimmed.
    for (auto it = own.cbegin(); it != own.cend(); ++it) {
        if (!it.value().trimmed().isEmpty())
            merged.insert(it.key(), it.value());
    }
    return merged;
}

void NyroAppsPageModel::start()
{
    // This keeps a second call from connecting the registry and state handlers twice.
    if (m_started)
        return;
    m_started = true;
    // A newer registry fetched in the background redraws the sections.
    connect(&NyroRegistry::instance(), &NyroRegistry::versionChanged, this, [this] {
        rebuildApps();
        Q_EMIT changed();
    });
    // Coming back to the foreground while the page is shown checks again.
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        // The previous state lives in a shared value held by the lambda, so only a move into the
        // active state from another state triggers a check.
        auto last = std::make_shared<Qt::ApplicationState>(app->applicationState());
        connect(app, &QGuiApplication::applicationStateChanged, this, [this, last](Qt::ApplicationState state) {
            const Qt::ApplicationState before = std::exchange(*last, state);
            // No check is started while loading, because load() runs one itself when it completes.
            if (state == Qt::ApplicationActive && before != Qt::ApplicationActive && !loading())
                checkUpdates();
        });
    }
    load();
}

QCoro::Task<> NyroAppsPageModel::load()
{
    // The page may be destroyed while installedNyroApps() is awaited; the guarded pointer turns
    // that into an early return.
    QPointer self(this);
    const QSet<QString> available = co_await installedNyroApps();
    if (!self)
        co_return;
    m_available = available;
    m_profile = mergedProfile(loadNyroProfile(), nyroProfileOf());
    rebuildApps();
    Q_EMIT changed();
    checkUpdates();
}

void NyroAppsPageModel::rebuildApps()
{
    // Until load() has finished, no application counts as available.
    m_apps.setApps(nyroApps(), m_available.value_or(QSet<QString>()));
}

void NyroAppsPageModel::checkUpdates()
{
    NyroAppsBadge::instance().checkNow();
}

void NyroAppsPageModel::connectApps()
{
    if (!canConnect())
        return;
    m_connecting = true;
    Q_EMIT changed();
    // The ring shows for a frame before the file is written.
    QTimer::singleShot(0, this, [this] {
        const int others = shareNyroProfile(m_profile);
        m_connecting = false;
        Q_EMIT changed();
        showMessage(others < 1 ? tKey("No other ORVELA app to connect yet.")
                               : tKey("Connected — your other ORVELA apps now have these details."));
    });
}

void NyroAppsPageModel::openApp(const QString &id)
{
    const auto app = m_apps.app(id);
    // An unknown id and a failed open both give the same message.
    if (!app || !openNyroApp(*app))
        showMessage(tKey("Could not open it."));
}

void NyroAppsPageModel::showMessage(const char *english)
{
    m_message = QString::fromUtf8(english);
    m_messageTimer.start();
    Q_EMIT messageChanged();
}
