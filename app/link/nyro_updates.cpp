/*
 * Runs self-update around one Setup. check() first looks for a package left by an earlier run;
 * otherwise it fetches the offer, downloads and verifies the package, records it under readyKey
 * and arms an aboutToQuit hook that installs it. update() does the same with the dialog and
 * restarts at once. A second download requested while one runs waits on the first's result. QML
 * reads m_offer, m_ready, m_progress and m_snack through properties, which changed and
 * snackChanged tell it to re-read. triedKey keeps a build from being installed again at a later
 * start.
 */
#include "link/nyro_updates.h"

#include "api/service_origin.h"
#include "i18n/i18n.h"
#include "i18n/i18n_state.h"
#include "link/nyro_apps_badge.h"
#include "link/nyro_content.h"
#include "link/nyro_registry.h"
#include "link/nyro_update_key.h"
#include "storage/preferences.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QPromise>
#include <QStandardPaths>

#include <QCoro/QCoroFuture>
#include <QCoro/QCoroTimer>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

Q_LOGGING_CATEGORY(lcUpdates, "kalvora.update", QtWarningMsg)

NyroUpdates::NyroUpdates(Setup setup, QObject *parent) : QObject(parent), m_setup(std::move(setup))
{
    // Missing hooks get defaults, so later code can call offers and start without checking them.
    if (!m_setup.offers)
        m_setup.offers = noOffers();
    if (!m_setup.start)
        m_setup.start = NyroInstaller::detached();
    // The texts are translated when they are read, so a language change re-emits both signals for
    // QML to fetch them again.
    connect(&I18n::instance(), &I18n::langChanged, this, [this] {
        Q_EMIT changed();
        Q_EMIT snackChanged();
    });
}

NyroUpdates::~NyroUpdates()
{
    disconnect(m_exitHook);
}

QString NyroUpdates::defaultFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::TempLocation))
        .filePath(QStringLiteral("nyro_updates"));
}

NyroUpdates &NyroUpdates::instance()
{
    // Built once on first use and never deleted; create() hands QML this same object under C++
    // ownership.
    static NyroUpdates *updates = [] {
        Setup setup;
        setup.origin = serviceOrigin();
        setup.store = &Preferences::instance();
        setup.folder = defaultFolder();
        setup.key = nyroUpdateKey();
        setup.target = NyroInstaller::Target::running();
        setup.exit = [] {
            // Requests already queued on the store (the build just tried)
            // are written first.
            Preferences::instance().shutdown();
            std::fflush(nullptr);
            // std::_Exit skips static destructors, atexit handlers and stream flushing, hence the
            // explicit shutdown and fflush before it.
            std::_Exit(0);
        };
        setup.notes = [] { return NyroContent::instance().read(notesKey); };
        setup.offers = [](bool force) { return nyroSelfUpdate(force); };
        // The content packs are fetched once per run, when the registry's
        // kept copy has been read.
        NyroRegistry &registry = NyroRegistry::instance();
        // Once the kept copy has been read, keptCopyRead has already fired for the first ensure(),
        // so the content refresh is started directly.
        if (registry.loaded())
            refreshNyroContent();
        else
            QObject::connect(&registry, &NyroRegistry::keptCopyRead, &NyroContent::instance(),
                             [] { refreshNyroContent(); });
        auto *updates = new NyroUpdates(std::move(setup));
        // A new notes pack can change whatsNew, so a content version change re-emits changed.
        QObject::connect(&NyroContent::instance(), &NyroContent::versionChanged, updates, &NyroUpdates::changed);
        updates->attach(NyroAppsBadge::instance());
        return updates;
    }();
    return *updates;
}

NyroUpdates *NyroUpdates::create(QQmlEngine *, QJSEngine *)
{
    NyroUpdates *updates = &instance();
    QQmlEngine::setObjectOwnership(updates, QQmlEngine::CppOwnership);
    return updates;
}

NyroUpdates::OfferSource NyroUpdates::noOffers()
{
    return [](bool) -> QCoro::Task<std::optional<NyroUpdate>> { co_return std::nullopt; };
}

QString NyroUpdates::whatsNewFrom(const QByteArray &notes, qint64 running, qint64 offered, const QString &lang)
{
    QStringList lines;
    const Json document = jsonread::parseObject(notes);
    // Example with running 100 and offered 300: notes for builds 150 and 300 are kept, while 100
    // and 301 are skipped, in file order. A note with a blank text in lang falls back to "text"; a
    // note blank both ways is dropped.
    for (const Json &note : jsonread::objects(document, "notes")) {
        const qint64 build = jsonread::whole(note, "build");
        if (build <= running || build > offered)
            continue;
        QString text = jsonread::text(jsonread::object(note, "text_t"), jsonread::utf8(lang).c_str());
        if (text.trimmed().isEmpty())
            text = jsonread::text(note, "text");
        if (!text.trimmed().isEmpty())
            lines << text.trimmed();
    }
    return lines.join(QLatin1Char('\n'));
}

QString NyroUpdates::whatsNew() const
{
    if (!m_offer || !m_setup.notes)
        return {};
    return whatsNewFrom(m_setup.notes(), m_setup.runningBuild, m_offer->build, appLang());
}

QString NyroUpdates::dialogTitle() const
{
    if (!m_offer)
        return {};
    return m_offer->appEmoji + QLatin1Char(' ') + m_offer->appName;
}

QString NyroUpdates::progressText() const
{
    // A negative m_progress means the fraction is unknown, so only the label shows; 0.456 adds "
    // 46%".
    QString text = rt(QStringLiteral("Downloading…"));
    if (m_progress >= 0)
        text += QStringLiteral("  %1%").arg(qRound(m_progress * 100));
    return text;
}

QString NyroUpdates::snackText() const
{
    switch (m_snack) {
    case Snack::Downloaded:
        return rt(QStringLiteral("Update downloaded — it installs when you close the app."));
    case Snack::Updating:
        return rt(QStringLiteral("Updating to the new version…"));
    case Snack::Failed:
        return rt(QStringLiteral("Could not download — check your internet connection."));
    case Snack::None:
        break;
    }
    return {};
}

QString NyroUpdates::snackAction() const
{
    return m_snack == Snack::Downloaded ? rt(QStringLiteral("Restart now")) : QString();
}

int NyroUpdates::snackDuration() const
{
    return m_snack == Snack::Downloaded ? 12000 : 4000;
}

void NyroUpdates::showSnack(Snack snack)
{
    m_snack = snack;
    // The serial rises even when the same snack is shown again, so QML can restart its timer
    // although the text has not changed.
    ++m_snackSerial;
    Q_EMIT snackChanged();
}

void NyroUpdates::dismissSnack()
{
    if (m_snack == Snack::None)
        return;
    m_snack = Snack::None;
    Q_EMIT snackChanged();
}

void NyroUpdates::check()
{
    runCheck();
}

void NyroUpdates::attach(NyroAppsBadge &badge)
{
    // Each change pushes count and checking to the badge; the connection ends when either object
    // is destroyed.
    connect(this, &NyroUpdates::changed, &badge, [this, &badge] {
        badge.setCount(m_count);
        badge.setChecking(m_checking);
    });
    // The badge keeps these callbacks and may outlive this object, so they hold a QPointer and do
    // nothing once it is gone.
    const QPointer self(this);
    badge.setCheckOnDemand([self] {
        if (self)
            self->recheck();
    });
    badge.setAutomaticCheck([self] {
        if (self)
            self->check();
    });
}

void NyroUpdates::recheck()
{
    runRecheck();
}

void NyroUpdates::update()
{
    runUpdate();
}

void NyroUpdates::restartNow()
{
    dismissSnack();
    // There is nothing to install until remember() has stored a ready package in this run.
    if (m_ready)
        install(*m_ready, true);
}

NyroUpdates::Json NyroUpdates::readyRecord(const Ready &ready)
{
    Json record = Json::object();
    record["build"] = ready.build;
    record["path"] = jsonread::utf8(ready.path);
    // What the package must match when it is installed, perhaps at a later
    // start: it waits in a folder anything of the user's may write to.
    record["size"] = ready.claim.size;
    record["sha256"] = jsonread::utf8(ready.claim.sha256);
    record["sig"] = jsonread::utf8(ready.claim.signature);
    return record;
}

QCoro::Task<std::optional<NyroUpdates::Ready>> NyroUpdates::readReady()
{
    const auto text = co_await m_setup.store->getString(readyKey);
    // Always yields a record, even when nothing is stored; pending() filters it by build and by
    // whether its path is an existing file.
    const Json record = jsonread::parseObject(text.value_or(QString()).toUtf8());
    Ready ready;
    ready.build = jsonread::whole(record, "build");
    ready.path = jsonread::text(record, "path");
    ready.claim.app = nyroSelfId;
    ready.claim.build = ready.build;
    ready.claim.file = QFileInfo(ready.path).fileName();
    ready.claim.size = jsonread::whole(record, "size");
    ready.claim.sha256 = jsonread::text(record, "sha256");
    ready.claim.signature = jsonread::text(record, "sig");
    co_return ready;
}

QCoro::Task<> NyroUpdates::remember(Ready ready)
{
    QPointer self(this);
    Preferences *store = m_setup.store;
    // m_ready and the exit hook are set only after the store write completes, so a package the
    // hook could install is also on record for the next start.
    co_await store->setString(readyKey, QString::fromUtf8(jsonread::dump(readyRecord(ready))));
    if (!self)
        co_return;
    m_ready = ready;
    armExitHook();
    Q_EMIT changed();
}

void NyroUpdates::armExitHook()
{
    // Reconnecting replaces any earlier hook, so quitting starts at most one installation.
    disconnect(m_exitHook);
    m_exitHook = connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this,
                         [this] { installOnExit(); });
}

bool NyroUpdates::installOnExit()
{
    if (!m_ready)
        return false;
    const QString why = install(*m_ready, false);
    if (!why.isEmpty())
        qCDebug(lcUpdates) << "not installed on exit:" << why;
    return why.isEmpty();
}

QString NyroUpdates::install(const Ready &ready, bool restart)
{
    NyroInstaller::Job job;
    job.package = ready.path;
    job.claim = ready.claim;
    job.key = m_setup.key;
    job.runningBuild = m_setup.runningBuild;
    job.target = m_setup.target;
    job.restart = restart;
    job.start = m_setup.start;
    // A non-empty reason means the installer did not start; nothing is recorded and the exit hook
    // stays armed.
    const QString why = NyroInstaller::start(job);
    if (!why.isEmpty())
        return why;
    // Marks this build as tried, so pending() at the next start does not install it again if it
    // did not take.
    m_setup.store->setInt(triedKey, ready.build);
    // The hook is dropped so aboutToQuit does not start the installer a second time.
    disconnect(m_exitHook);
    m_exitHook = {};
    if (restart && m_setup.exit)
        m_setup.exit();
    return {};
}

QCoro::Task<bool> NyroUpdates::pending()
{
    QPointer self(this);
    Preferences *store = m_setup.store;
    const std::optional<Ready> ready = co_await readReady();
    if (!self)
        co_return false;
    // Only a stored build newer than the running one, whose package file still exists, counts;
    // anything else falls through and the record is removed.
    if (ready && ready->build > m_setup.runningBuild && QFileInfo(ready->path).isFile()) {
        const auto tried = co_await store->getInt(triedKey);
        // An already tried build returns false without deleting the record, so the ordinary check
        // goes on after it.
        if (!self || tried == ready->build)
            co_return false;
        showSnack(Snack::Updating);
        // The Updating snack stays visible for pendingDelayMs (1500 by default) before the
        // installer starts and the process may exit.
        co_await QCoro::sleepFor(std::chrono::milliseconds(m_setup.pendingDelayMs));
        if (!self)
            co_return false;
        const QString why = install(*ready, true);
        if (why.isEmpty())
            co_return true;
        // A package that no longer matches what was published is gone for
        // good; the check below may fetch it afresh.
        qCDebug(lcUpdates) << "pending package refused:" << why;
        dismissSnack();
        QFile::remove(ready->path);
    }
    co_await store->remove(readyKey);
    co_return false;
}

QCoro::Task<> NyroUpdates::runCheck()
{
    // m_checked is set before the first await, so a second check() made during the first returns
    // at once.
    if (m_checked)
        co_return;
    m_checked = true;
    QPointer self(this);
    // When a pending package's installation has started, it takes the place of this run's check.
    if (co_await pending() || !self)
        co_return;
    // fetchOffer returns false only when this object is gone; with no offer there is nothing to
    // download.
    if (!co_await fetchOffer(false) || !m_offer)
        co_return;
    const NyroUpdate found = *m_offer;
    const QString path = co_await download(found);
    if (!self || path.isEmpty())
        co_return;
    // Named: a temporary handed to a coroutine is destroyed twice by GCC 12.
    const Ready ready{found.build, path, found.claim()};
    co_await remember(ready);
    if (self)
        showSnack(Snack::Downloaded);
}

QCoro::Task<> NyroUpdates::runRecheck()
{
    // A recheck asked for while a check runs is dropped, not queued.
    if (!m_checking)
        co_await fetchOffer(true);
}

QCoro::Task<bool> NyroUpdates::fetchOffer(bool force)
{
    QPointer self(this);
    setChecking(true);
    std::optional<NyroUpdate> offer = co_await m_setup.offers(force);
    if (!self)
        co_return false;
    m_offer = std::move(offer);
    const QList<NyroUpdate> others = nyroOtherUpdates();
    // count is this application's offer (0 or 1) plus the other updates not marked install; with
    // nyroOtherUpdates empty it is 0 or 1.
    m_count = (m_offer ? 1 : 0)
        + int(std::count_if(others.begin(), others.end(), [](const NyroUpdate &u) { return !u.install; }));
    setChecking(false);
    Q_EMIT changed();
    co_return true;
}

void NyroUpdates::setChecking(bool checking)
{
    if (checking == m_checking)
        return;
    m_checking = checking;
    Q_EMIT changed();
}

QCoro::Task<bool> NyroUpdates::runUpdate()
{
    // Only this application's own offer is handled, and only one dialog at a time.
    if (!m_offer || !m_offer->isSelf() || m_dialog)
        co_return false;
    QPointer self(this);
    const NyroUpdate offer = *m_offer;
    m_dialog = true;
    Q_EMIT changed();
    const QString path = co_await download(offer);
    if (!self)
        co_return false;
    // The dialog closes before installing, so any failure below shows the Failed snack after the
    // dialog is gone.
    m_dialog = false;
    Q_EMIT changed();
    if (!path.isEmpty()) {
        Ready ready{offer.build, path, offer.claim()};
        co_await remember(ready);
        if (!self)
            co_return false;
        if (install(ready, true).isEmpty())
            co_return true;
    }
    // Reached after a failed download or a refused installation.
    showSnack(Snack::Failed);
    co_return false;
}

QCoro::Task<QString> NyroUpdates::download(NyroUpdate update)
{
    // A download still running is shared: a second caller awaits the same future, even if it
    // passed a different offer.
    if (!m_download || m_download->isFinished()) {
        const QPointer<NyroUpdates> self(this);
        auto promise = std::make_shared<QPromise<QString>>();
        promise->start();
        m_download = promise->future();
        m_progress = -1;
        Q_EMIT changed();
        // The detached coroutine keeps the promise alive through the shared_ptr and finishes it
        // with an empty path when this object is already gone.
        [](QPointer<NyroUpdates> self, NyroUpdate update,
           std::shared_ptr<QPromise<QString>> promise) -> QCoro::Task<> {
            QString path;
            if (self)
                path = co_await self->doDownload(std::move(update));
            promise->addResult(path);
            promise->finish();
        }(self, std::move(update), promise);
    }
    // Copied before awaiting, so a later download replacing m_download does not change what this
    // call waits on.
    const QFuture<QString> future = *m_download;
    co_return co_await future;
}

QCoro::Task<QString> NyroUpdates::doDownload(NyroUpdate update)
{
    const QUrl url = update.zipUrl(m_setup.origin);
    const QString name = update.fileName();
    // Without a key, a usable address, a file name, or a build newer than the running one, nothing
    // is fetched; the empty path reads as a failure.
    if (m_setup.key.isEmpty() || !url.isValid() || name.isEmpty() || update.build <= m_setup.runningBuild)
        co_return QString();
    PackageDownload::Job job;
    job.url = url;
    job.folder = m_setup.folder;
    job.name = name;
    job.size = update.size;
    job.cleanPrefix = update.appId + QLatin1Char('-');
    // The claim and key are captured by value, so verification checks the offer as it was when the
    // download began.
    job.verify = [claim = update.claim(), key = m_setup.key](const QString &path) {
        return PackageCheck::verify(path, claim, key);
    };
    QPointer self(this);
    job.progress = [self](double fraction) {
        if (!self)
            return;
        self->m_progress = fraction;
        Q_EMIT self->changed();
    };
    job.limits = m_setup.limits;
    try {
        co_return co_await PackageDownload::fetch(std::move(job));
    } catch (const PackageDownload::Failed &failed) {
        qCDebug(lcUpdates) << "download failed:" << failed.why();
        co_return QString();
    }
}
