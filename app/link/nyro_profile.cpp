/*
 * Reads and writes a profile file shared with sibling applications, and applies profiles written
 * by the others. shareNyroProfile writes the nine shared keys with a timestamp and this
 * application's id, replacing the file in one step. syncNyroProfile loads the file, skips this
 * application's own writes, hands a newer foreign profile to a callback, and records its timestamp
 * in preferences. A process-wide gate lets only one sync run at a time. watchNyroProfile runs the
 * sync again each time the application returns to the foreground.
 */
#include "link/nyro_profile.h"

#include "i18n/i18n.h"
#include "link/nyro_app.h"
#include "link/nyro_registry.h"
#include "storage/preferences.h"
#include "utils/json_read.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPointer>
#include <QSaveFile>
#include <QStandardPaths>

#include <memory>
#include <utility>

namespace {

// No profile comes near this; anything bigger is not ours.
constexpr qint64 kMaxProfileBytes = 256 * 1024;

// The source stays empty until setNyroProfileOf assigns one, and nyroProfileOf checks for that.
std::function<NyroProfile()> &profileSource()
{
    static std::function<NyroProfile()> source;
    return source;
}

// One sync at a time: the seen mark is read and written around an await, so
// two overlapping syncs could both apply the same profile.
struct SyncGate {
    // `running` is set while a sync loop is active. `again` is set by a call arriving meanwhile,
    // and it makes that loop run once more.
    bool running = false;
    bool again = false;
};

SyncGate &gate()
{
    static SyncGate g;
    return g;
}

} // namespace

const QStringList &nyroProfileKeys()
{
    static const QStringList keys = {
            QStringLiteral("name"),   QStringLiteral("dob"),    QStringLiteral("mobile"),
            QStringLiteral("business"), QStringLiteral("vehicle"), QStringLiteral("plot_l"),
            QStringLiteral("plot_b"), QStringLiteral("bearing"), QStringLiteral("facing"),
    };
    return keys;
}

QString nyroFieldName(const QString &key)
{
    static const QMap<QString, const char *> labels = {
            {QStringLiteral("name"), tKey("Name")},
            {QStringLiteral("dob"), tKey("Date of birth")},
            {QStringLiteral("mobile"), tKey("Mobile")},
            {QStringLiteral("business"), tKey("Business")},
            {QStringLiteral("vehicle"), tKey("Vehicle no.")},
            {QStringLiteral("plot_l"), tKey("Plot length (ft)")},
            {QStringLiteral("plot_b"), tKey("Plot breadth (ft)")},
            {QStringLiteral("bearing"), tKey("Bearing (°)")},
            {QStringLiteral("facing"), tKey("Facing")},
    };
    const auto it = labels.constFind(key);
    return it == labels.constEnd() ? key : rt(QString::fromUtf8(it.value()));
}

QString nyroProfilePath()
{
#if defined(Q_OS_WIN)
    // On Windows only APPDATA is consulted. When it is empty the path is empty, and loads and
    // shares then touch no file.
    const QString base = qEnvironmentVariable("APPDATA");
    if (base.isEmpty())
        return {};
    return QDir::cleanPath(base + QStringLiteral("/ORVELA/profile.json"));
#else
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (base.isEmpty())
        return {};
    return base + QStringLiteral("/ORVELA/profile.json");
#endif
}

NyroProfile loadNyroProfile(const QString &path)
{
    NyroProfile profile;
    if (path.isEmpty())
        return profile;
    QFile file(path);
    // The size test refuses an oversized file before reading anything.
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxProfileBytes)
        return profile;
    // One byte more than the limit is read, so a file that grew after the size test is still
    // caught below.
    const QByteArray text = file.read(kMaxProfileBytes + 1);
    if (text.isEmpty() || text.size() > kMaxProfileBytes)
        return profile;
    const jsonread::Json doc = jsonread::parse(text);
    if (!doc.is_object())
        return profile;
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        // Null values become the text "null". Every key in the file is kept, including "_at",
        // "_by" and keys outside the shared nine.
        const QString value = it.value().is_null() ? QStringLiteral("null") : jsonread::text(it.value());
        profile.insert(jsonread::qstr(it.key()), value);
    }
    return profile;
}

NyroProfile loadNyroProfile()
{
    return loadNyroProfile(nyroProfilePath());
}

int shareNyroProfile(const NyroProfile &profile, const QString &path, int appCount)
{
    jsonread::Json doc = jsonread::Json::object();
    // Only the nine shared keys are written, in list order; any other key in `profile` is left
    // out.
    for (const QString &key : nyroProfileKeys()) {
        const QString value = profile.value(key).trimmed();
        if (!value.isEmpty())
            doc[jsonread::utf8(key)] = jsonread::utf8(value);
    }
    // The value is decimal text of milliseconds, which syncNyroProfile reads back with toLongLong.
    doc["_at"] = std::to_string(QDateTime::currentMSecsSinceEpoch());
    doc["_by"] = jsonread::utf8(NyroApp::selfId);

    if (!path.isEmpty()) {
        // A failure to create the folder, open the file or commit it returns 0. An uncommitted
        // QSaveFile leaves the old file untouched.
        if (!QDir().mkpath(QFileInfo(path).absolutePath()))
            return 0;
        // Written aside and renamed over the old file: a reader in another
        // application never sees half a profile.
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return 0;
        file.write(jsonread::dump(doc));
        if (!file.commit())
            return 0;
    }
    // For example, four registered applications give 3, and zero or one give 0.
    return std::max(0, appCount - 1);
}

int shareNyroProfile(const NyroProfile &profile)
{
    return shareNyroProfile(profile, nyroProfilePath(), int(nyroApps().size()));
}

QCoro::Task<> syncNyroProfile(NyroProfileApply apply, QString path, Preferences *storeRaw)
{
    SyncGate &g = gate();
    // A call during a run only sets `again` and returns at once. The running loop then repeats
    // with its own apply, path and store.
    if (g.running) {
        g.again = true;
        co_return;
    }
    g.running = true;
    // The store can be destroyed across the awaits, so each use checks it first.
    QPointer<Preferences> store(storeRaw);
    do {
        g.again = false;
        const NyroProfile profile = loadNyroProfile(path);
        // `continue` in a do-while goes to the condition, so a skipped profile still loops when
        // another call set `again`.
        if (profile.isEmpty() || profile.value(QStringLiteral("_by")) == NyroApp::selfId)
            continue;
        bool numeric = false;
        qint64 at = profile.value(QStringLiteral("_at")).toLongLong(&numeric);
        // A missing or non-numeric "_at" counts as 0, which is not newer than the default mark of
        // 0.
        if (!numeric)
            at = 0;
        qint64 seen = 0;
        if (store) {
            try {
                // A failed read leaves the mark at 0, so any profile with a positive "_at" gets
                // applied.
                seen = (co_await store->getInt(nyroProfileSeenKey)).value_or(0);
            } catch (...) {
            }
        }
        // For example, a mark of 1000 and a file "_at" of 2000 applies the profile and records
        // 2000. The same file is skipped on the next sync.
        if (seen < at) {
            if (apply)
                apply(profile);
            if (store) {
                try {
                    co_await store->setInt(nyroProfileSeenKey, at);
                } catch (...) {
                }
            }
        }
    } while (g.again);
    g.running = false;
}

QCoro::Task<> syncNyroProfile(NyroProfileApply apply)
{
    return syncNyroProfile(std::move(apply), nyroProfilePath(), &Preferences::instance());
}

void watchNyroProfile(NyroProfileApply apply)
{
    // The first sync runs without being awaited.
    syncNyroProfile(apply);
    auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    if (!app)
        return;
    // Coming back to the foreground, not the first activation at start,
    // which the sync above covers.
    auto last = std::make_shared<Qt::ApplicationState>(app->applicationState());
    QObject::connect(app, &QGuiApplication::applicationStateChanged, app,
                     [apply, last](Qt::ApplicationState state) {
                         const Qt::ApplicationState before = std::exchange(*last, state);
                         // Only a change into the active state starts a sync; repeated active
                         // notifications do not.
                         if (state == Qt::ApplicationActive && before != Qt::ApplicationActive)
                             syncNyroProfile(apply);
                     });
}

NyroProfile nyroProfileOf()
{
    const auto &source = profileSource();
    return source ? source() : NyroProfile();
}

void setNyroProfileOf(std::function<NyroProfile()> source)
{
    profileSource() = std::move(source);
}
