/*
 * Keeps the list of sibling applications. It starts from a built-in list, replaced first by a kept
 * copy from preferences and then by the service's document. ensure reads the kept copy once and
 * then starts a refresh. refresh shares one fetch among its callers and remembers the result, and
 * fetch stores each accepted document back into preferences. accept checks a document before it
 * replaces the list, and bumps a version. The free functions forward to the process-wide instance.
 */
#include "link/nyro_registry.h"

#include "api/service_origin.h"
#include "i18n/i18n.h"
#include "storage/preferences.h"
#include "utils/nyro_api.h"

#include <QDateTime>
#include <QStringDecoder>

#include <QCoro/QCoroFuture>

#include <utility>

NyroRegistry::NyroRegistry(QString origin, Preferences *store, QObject *parent)
    : QObject(parent), m_origin(std::move(origin)), m_store(store),
      m_api(std::make_unique<NyroApi>(m_origin, NyroApi::TokenSource()))
{
}

NyroRegistry::~NyroRegistry() = default;

NyroRegistry &NyroRegistry::instance()
{
    // The registry is built on the first call with the service origin and the preferences store,
    // and is never deleted.
    static NyroRegistry *registry = new NyroRegistry(serviceOrigin(), &Preferences::instance());
    return *registry;
}

NyroRegistry *NyroRegistry::create(QQmlEngine *, QJSEngine *)
{
    NyroRegistry *registry = &instance();
    QQmlEngine::setObjectOwnership(registry, QQmlEngine::CppOwnership);
    return registry;
}

QFuture<void> NyroRegistry::ensure()
{
    // m_loading is set only once, so every later call returns the same future, finished or not.
    if (!m_loading) {
        auto promise = std::make_shared<QPromise<void>>();
        promise->start();
        m_loading = promise->future();
        readKept(promise);
    }
    return *m_loading;
}

QCoro::Task<> NyroRegistry::readKept(std::shared_ptr<QPromise<void>> promise)
{
    QPointer self(this);
    std::optional<QString> kept;
    if (m_store) {
        try {
            kept = co_await m_store->getString(keptKey);
        } catch (...) {
            // A store that cannot be read keeps the built-in list.
        }
    }
    // If the registry was destroyed during the read, the promise is still finished so waiters
    // resume, and no member is touched.
    if (!self) {
        promise->finish();
        co_return;
    }
    // A kept copy that no longer reads stays stored; the next accepted
    // fetch replaces it.
    if (kept)
        accept(kept->toUtf8());
    // The promise finishes before the refresh starts, so ensure's waiters continue with the kept
    // or built-in list without waiting on the network.
    m_loaded = true;
    promise->finish();
    refresh();
    Q_EMIT keptCopyRead();
}

QFuture<bool> NyroRegistry::refresh(bool force)
{
    // Once any fetch has finished, a non-forced call gets its stored result, true or false, and no
    // new request is made.
    if (!force && m_lastResult)
        return QtFuture::makeReadyFuture(*m_lastResult);
    // While a fetch is running, non-forced callers share its future.
    if (!force && m_fetching)
        return *m_fetching;
    auto promise = std::make_shared<QPromise<bool>>();
    promise->start();
    m_fetching = promise->future();
    // A forced refresh can start while an older fetch still runs. The generation number stops the
    // older fetch from clearing m_fetching for the newer one.
    fetch(promise, ++m_fetchGeneration);
    return *m_fetching;
}

QCoro::Task<> NyroRegistry::fetch(std::shared_ptr<QPromise<bool>> promise, int generation)
{
    QPointer self(this);
    bool accepted = false;
    try {
        // The minute in the address passes caches that would keep an old list.
        const qint64 minutes = QDateTime::currentSecsSinceEpoch() / 60;
        const NyroApi::Answer answer = co_await m_api->exchange(
                documentPath + QStringLiteral("?t=") + QString::number(minutes), std::nullopt, m_limit,
                /*anyType=*/true, /*bearer=*/false);
        if (self && answer.status == 200) {
            // The decoder is strict and stateless, so a body with invalid UTF-8 is neither
            // accepted nor stored.
            QStringDecoder strict(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
            const QString text = strict.decode(answer.body);
            if (!strict.hasError() && accept(answer.body)) {
                accepted = true;
                // The decoded text is stored only after accept has taken the document.
                if (m_store)
                    co_await m_store->setString(keptKey, text);
            }
        }
    } catch (...) {
        // Unreachable, too slow or cut off: the list in use stays.
    }
    if (self) {
        // A false result is also remembered, so later non-forced refreshes report false without
        // trying again.
        m_lastResult = accepted;
        if (generation == m_fetchGeneration)
            m_fetching.reset();
    }
    // The promise is completed even when the registry is gone, so no waiter hangs.
    promise->addResult(accepted);
    promise->finish();
}

const QList<NyroApp> &NyroRegistry::apps() const
{
    // The built-in list is used until a list has been set.
    return m_apps ? *m_apps : nyroBuiltinApps();
}

void NyroRegistry::setApps(QList<NyroApp> apps)
{
    // An empty list is ignored, so a list once set is never empty.
    if (!apps.isEmpty())
        m_apps = std::move(apps);
}

std::optional<NyroApp> NyroRegistry::appById(const QString &id) const
{
    for (const NyroApp &app : apps()) {
        if (app.id == id)
            return app;
    }
    return std::nullopt;
}

bool NyroRegistry::accept(const QByteArray &utf8)
{
    const jsonread::Json document = jsonread::parse(utf8);
    if (!document.is_object())
        return false;
    const jsonread::Json &elements = jsonread::member(document, "apps");
    if (!elements.is_array())
        return false;
    QList<NyroApp> list;
    for (const jsonread::Json &element : elements) {
        // A single non-object element rejects the whole document.
        if (!element.is_object())
            return false;
        list.append(NyroApp::fromJson(element));
    }
    // One application is no family of applications: most likely a broken
    // publish, which must not wipe the list.
    if (list.size() < 2)
        return false;
    // When the service's list lacks this application, its built-in row is appended, if the
    // built-in list has one.
    const bool hasSelf = std::any_of(list.cbegin(), list.cend(),
                                     [](const NyroApp &app) { return app.id == NyroApp::selfId; });
    if (!hasSelf) {
        for (const NyroApp &row : nyroBuiltinApps()) {
            if (row.id == NyroApp::selfId) {
                list.append(row);
                break;
            }
        }
    }
    setApps(std::move(list));
    // The version rises only for documents that were accepted.
    ++m_version;
    Q_EMIT versionChanged();
    return true;
}

QFuture<void> ensureNyroRegistry()
{
    return NyroRegistry::instance().ensure();
}

QFuture<bool> refreshNyroRegistry(bool force)
{
    return NyroRegistry::instance().refresh(force);
}

void setNyroApps(QList<NyroApp> apps)
{
    NyroRegistry::instance().setApps(std::move(apps));
}

const QList<NyroApp> &nyroApps()
{
    return NyroRegistry::instance().apps();
}

std::optional<NyroApp> nyroAppById(const QString &id)
{
    return NyroRegistry::instance().appById(id);
}

int nyroRegistryVersion()
{
    return NyroRegistry::instance().version();
}

QList<QPair<NyroSection, QList<NyroApp>>> nyroBySection(const QList<NyroApp> &apps)
{
    QList<QPair<NyroSection, QList<NyroApp>>> out;
    // The order follows nyroSections(), not the order of the apps. Apps in a section that is not
    // listed are left out, and empty sections are skipped.
    for (const NyroSection &section : nyroSections()) {
        QList<NyroApp> members;
        for (const NyroApp &app : apps) {
            if (app.section == section.id)
                members.append(app);
        }
        if (!members.isEmpty())
            out.append({section, members});
    }
    return out;
}

QString nyroAbout(const NyroApp &app)
{
    // A non-empty translation for the current language wins. Otherwise the plain about text goes
    // through rt.
    const QString translated = app.aboutT.value(appLang());
    if (!translated.isEmpty())
        return translated;
    return rt(app.about);
}
