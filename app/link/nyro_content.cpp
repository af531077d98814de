/*
 * Fetches the content files listed in a service manifest and writes them under a local folder,
 * recording each file's stored version in preferences. refresh() starts run() once per object and
 * hands every caller the same future. run() downloads the manifest and picks keys with toFetch().
 * Each file's key, byte count, UTF-8 and JSON are checked before it is written to a ".part" file
 * and renamed over its target, and the versions are saved after every stored file. A run that
 * stored anything raises version and emits versionChanged; read() serves stored files back through
 * the same key check.
 */
#include "link/nyro_content.h"

#include "api/service_origin.h"
#include "link/nyro_update.h"
#include "storage/preferences.h"
#include "utils/nyro_api.h"
#include "utils/nyro_unreachable.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QPromise>
#include <QStandardPaths>
#include <QStringDecoder>

#include <QCoro/QCoroFuture>

Q_LOGGING_CATEGORY(lcContent, "kalvora.content", QtWarningMsg)

NyroContent::NyroContent(Setup setup, QObject *parent)
    : QObject(parent), m_setup(std::move(setup)), m_api(std::make_unique<NyroApi>(m_setup.origin, nullptr))
{
}

NyroContent::~NyroContent() = default;

NyroContent &NyroContent::instance()
{
    // The object is created on first use and never deleted, so it lives for the whole process; QML
    // receives this same object through create().
    static NyroContent *content
        = new NyroContent(Setup{serviceOrigin(), &Preferences::instance(), defaultDir(), nyroAppBuild});
    return *content;
}

NyroContent *NyroContent::create(QQmlEngine *, QJSEngine *)
{
    NyroContent *content = &instance();
    // C++ ownership stops the QML engine from deleting the singleton.
    QQmlEngine::setObjectOwnership(content, QQmlEngine::CppOwnership);
    return content;
}

QString NyroContent::defaultDir()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("nyro_content"));
}

QFuture<int> refreshNyroContent()
{
    return NyroContent::instance().refresh();
}

QStringList NyroContent::toFetch(const Json &manifest, const Json &versions, qint64 build)
{
    QStringList keys;
    const Json &files = jsonread::member(manifest, "files");
    if (!files.is_object())
        return keys;
    for (auto it = files.begin(); it != files.end(); ++it) {
        if (!it.value().is_object())
            continue;
        // A key qualifies only when its version beats both the build and the stored copy and the
        // build meets min_build. For example, with build 120, v 130, stored 125 and min_build 100
        // the file is fetched; with stored 130 or min_build 125 it is not.
        const qint64 v = jsonread::whole(it.value(), "v");
        const qint64 stored = jsonread::whole(versions, it.key());
        const qint64 minBuild = jsonread::whole(it.value(), "min_build");
        if (v > build && v > stored && build >= minBuild)
            keys.append(QString::fromStdString(it.key()));
    }
    return keys;
}

QString NyroContent::fileFor(const QString &dir, const QString &key)
{
    // Only plain relative names: the manifest comes from the network and a
    // key must never reach outside the content folder.
    if (key.isEmpty() || key.contains(QLatin1Char('\\')) || key.contains(QLatin1Char(':'))
        || key.startsWith(QLatin1Char('/')))
        return {};
    const QStringList parts = key.split(QLatin1Char('/'));
    for (const QString &part : parts) {
        // Empty segments reject doubled or trailing slashes such as "a//b" or "a/". A control
        // character anywhere in a segment also rejects the key.
        if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String(".."))
            return {};
        for (const QChar c : part) {
            if (c.unicode() < 0x20 || c.unicode() == 0x7f)
                return {};
        }
    }
    const QString root = QDir::cleanPath(QDir(dir).absolutePath());
    const QString path = QDir::cleanPath(root + QLatin1Char('/') + key);
    // After cleaning, the joined path must lie strictly below the root; a path equal to the root
    // fails because of the added slash.
    if (!path.startsWith(root + QLatin1Char('/')))
        return {};
    return path;
}

QByteArray NyroContent::read(const QString &key) const
{
    const QString path = fileFor(m_setup.dir, key);
    QFile file(path);
    // A rejected key and a missing or unreadable file both give an empty array.
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QCoro::Task<NyroContent::Json> NyroContent::_versions()
{
    const auto text = co_await m_setup.store->getString(versionsKey);
    // Missing or unparsable text becomes an empty object, and each stored value is read as a whole
    // number.
    const Json stored = jsonread::parseObject(text.value_or(QString()).toUtf8());
    Json versions = Json::object();
    for (auto it = stored.begin(); it != stored.end(); ++it)
        versions[it.key()] = jsonread::whole(it.value());
    co_return versions;
}

QCoro::Task<> NyroContent::_saveVersions(Json versions)
{
    co_await m_setup.store->setString(versionsKey, QString::fromUtf8(jsonread::dump(versions)));
}

QFuture<int> NyroContent::refresh()
{
    // Only the first call creates the promise and the coroutine. Later calls return the stored
    // future even after that run has finished, so content is fetched at most once per object.
    if (!m_run) {
        // Named: a temporary handed to a coroutine is destroyed twice by GCC 12.
        const QPointer<NyroContent> self(this);
        auto promise = std::make_shared<QPromise<int>>();
        promise->start();
        m_run = promise->future();
        // The detached coroutine shares ownership of the promise. If the object is already gone,
        // it still finishes the future with 0 so that waiters are released.
        [](QPointer<NyroContent> self, std::shared_ptr<QPromise<int>> promise) -> QCoro::Task<> {
            int stored = 0;
            if (self)
                stored = co_await self->run();
            promise->addResult(stored);
            promise->finish();
        }(self, promise);
    }
    return *m_run;
}

QCoro::Task<int> NyroContent::run()
{
    QPointer self(this);
    int stored = 0;
    try {
        // The query value changes once a minute, so requests made within the same minute use the
        // same URL.
        const qint64 minutes = QDateTime::currentSecsSinceEpoch() / 60;
        const auto answer = co_await m_api->exchange(basePath + QStringLiteral("/manifest.json?t=%1").arg(minutes),
                                                     std::nullopt, m_setup.manifestLimit, true, false);
        // A status other than 200, or an object destroyed during the wait, ends the run with
        // nothing stored.
        if (!self || answer.status != 200)
            co_return 0;
        const Json manifest = jsonread::parse(answer.body);
        if (manifest.is_discarded() || !manifest.is_object())
            co_return 0;
        Json versions = co_await _versions();
        if (!self)
            co_return 0;
        const QString dir = m_setup.dir;
        const Json &files = jsonread::member(manifest, "files");
        // Keys are handled one at a time in manifest order; a failure on one key skips only that
        // key.
        for (const QString &key : toFetch(manifest, versions, m_setup.build)) {
            const std::string k = jsonread::utf8(key);
            const Json &entry = jsonread::member(files, k);
            const QString target = fileFor(dir, key);
            if (target.isEmpty()) {
                qCDebug(lcContent) << "key outside the content folder skipped:" << key;
                continue;
            }
            NyroApi::Answer file;
            try {
                file = co_await m_api->exchange(basePath + QLatin1Char('/') + jsonread::text(entry, "path"),
                                                std::nullopt, m_setup.fileLimit, true, false);
            } catch (const NyroUnreachable &) {
                continue;
            }
            if (!self)
                co_return stored;
            // The body must match the manifest's byte count exactly and be valid UTF-8 and JSON
            // before it is written.
            if (file.status != 200 || file.body.size() != jsonread::whole(entry, "bytes"))
                continue;
            QStringDecoder utf8(QStringDecoder::Utf8);
            const QString text = utf8.decode(file.body);
            if (utf8.hasError() || jsonread::parse(file.body).is_discarded())
                continue;
            if (!QDir().mkpath(QFileInfo(target).absolutePath()))
                continue;
            // Writing to a side file and then renaming it means the target never holds a partly
            // written file; on any write failure the side file is removed.
            const QString part = target + QStringLiteral(".part");
            {
                QFile out(part);
                const QByteArray bytes = text.toUtf8();
                if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(bytes) != bytes.size()
                    || !out.flush()) {
                    out.close();
                    QFile::remove(part);
                    continue;
                }
            }
            // The old file is removed first because QFile::rename does not overwrite an existing
            // target.
            if (QFileInfo::exists(target))
                QFile::remove(target);
            if (!QFile::rename(part, target)) {
                QFile::remove(part);
                continue;
            }
            versions[k] = jsonread::whole(entry, "v");
            // Versions are saved after each file, so a run cut short still remembers what it
            // stored.
            co_await _saveVersions(versions);
            if (!self)
                co_return stored + 1;
            ++stored;
        }
    } catch (const NyroUnreachable &) {
        // Keeps what was stored so far.
    } catch (const std::exception &) {
    }
    // version rises by one per run that stored anything, however many files that run stored.
    if (self && stored > 0) {
        ++m_version;
        Q_EMIT versionChanged();
    }
    co_return stored;
}
