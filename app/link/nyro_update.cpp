/*
 * Turns a registry row's platform offer into an update record and checks what that record points
 * at: the package's file name and address come from its zip field, and its claim goes to
 * PackageCheck. nyroSelfUpdate waits for the registry's kept copy and refresh before it reads this
 * application's row. Build numbers are also turned into India dates here.
 */
#include "link/nyro_update.h"

#include "api/service_origin.h"
#include "link/nyro_app.h"
#include "link/nyro_registry.h"

#include <QDateTime>
#include <QTimeZone>

#include <QCoro/QCoroFuture>

QString NyroUpdate::fileName() const
{
    QString path = zip;
    // The query is cut off before parsing, so "/static/updates/a.zip?x=1" yields "a.zip"; a name
    // PackageCheck rejects becomes empty, and the downloader treats that as no package.
    const qsizetype cut = path.indexOf(QLatin1Char('?'));
    if (cut >= 0)
        path.truncate(cut);
    const QUrl url(path);
    const QString name = url.isValid() ? url.fileName(QUrl::FullyDecoded) : QString();
    return PackageCheck::isPlainFileName(name) ? name : QString();
}

QUrl NyroUpdate::zipUrl(const QString &origin) const
{
    // Only a single leading slash means a path on the service, joined to origin; "//host/x" takes
    // the absolute branch, where its empty scheme is neither https nor http and it is rejected.
    if (zip.startsWith(QLatin1Char('/')) && !zip.startsWith(QLatin1String("//"))) {
        const QUrl url(origin + zip, QUrl::StrictMode);
        return url.isValid() ? url : QUrl();
    }
    const QUrl url(zip, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty())
        return {};
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https") || (scheme == QLatin1String("http") && serviceorigin::isLoopbackHost(url.host())))
        return url;
    return {};
}

PackageCheck::Claim NyroUpdate::claim() const
{
    return {appId, build, fileName(), size, sha256.toLower(), sig};
}

QString nyroUpdatePlatform()
{
#ifdef Q_OS_WIN
    return QStringLiteral("windows");
#else
    return QStringLiteral("linux");
#endif
}

std::optional<NyroUpdate> nyroOfferFrom(const QString &appId, const QString &appName, const QString &appEmoji,
                                        const jsonread::Json &offer, qint64 currentBuild)
{
    if (!offer.is_object())
        return std::nullopt;
    const qint64 build = jsonread::whole(offer, "build");
    const jsonread::Json &zip = jsonread::member(offer, "zip");
    if (!(currentBuild < build) || !zip.is_string() || zip.get_ref<const std::string &>().empty())
        return std::nullopt;
    NyroUpdate update;
    update.appId = appId;
    update.appName = appName;
    update.appEmoji = appEmoji;
    update.build = build;
    // A negative size is clamped to 0, which reads the same as an unknown size.
    update.size = std::max<qint64>(0, jsonread::whole(offer, "size"));
    update.zip = jsonread::text(zip);
    update.sha256 = jsonread::text(offer, "sha256");
    update.sig = jsonread::text(offer, "sig");
    return update;
}

std::optional<NyroUpdate> nyroOffer(const NyroApp &app, qint64 currentBuild)
{
    const std::optional<jsonread::Json> &offer = app.platformOffer();
    if (!offer)
        return std::nullopt;
    return nyroOfferFrom(app.id, app.name, app.emoji, *offer, currentBuild);
}

QCoro::Task<std::optional<NyroUpdate>> nyroSelfUpdate(bool force)
{
    // Both awaits are needed: ensure reads the kept copy, and an unforced refresh fetches at most
    // once per run, so later calls reuse the first result.
    co_await ensureNyroRegistry();
    co_await refreshNyroRegistry(force);
    const std::optional<NyroApp> app = nyroAppById(nyroSelfId);
    if (!app)
        co_return std::nullopt;
    co_return nyroOffer(*app, nyroAppBuild);
}

QList<NyroUpdate> nyroOtherUpdates()
{
    return {};
}

QString nyroBuildDate(qint64 build)
{
    const QDateTime start(QDate(2026, 1, 1), QTime(0, 0), Qt::UTC);
    // Adding 330 minutes moves UTC to India time (UTC+5:30). For example, build 1110 is 18:30 UTC
    // on 1 January, which becomes 1440 minutes, so the result is "02-01-2026".
    return start.addSecs((build + 330) * 60).date().toString(QStringLiteral("dd-MM-yyyy"));
}
