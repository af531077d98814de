/*
 * Connects the family store to the companion-app layer at start-up and handles links into this
 * application. hookUpNyro registers a profile provider and a profile watcher, both holding the
 * family through a QPointer so they do nothing once it is gone. It then starts handling the
 * start-up link without waiting for it. handleNyroLink maps a link's action to a tab and, for
 * "family", may add a member first. The remaining functions list the registered companion apps and
 * open one in the browser.
 */
#include "link/nyro_hookup.h"

#include "link/nyro_profile.h"
#include "link/nyro_registry.h"
#include "store/family.h"
#include "store/member.h"

#include <QDesktopServices>
#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>

#include <QCoro/QCoroFuture>

#include <utility>

namespace {

// A family holds at most this many members.
constexpr int kMaxMembers = 10;

QCoro::Task<> handleInitialLink(QPointer<Family> family, NyroTabSelect onTab)
{
    // Chained in one coroutine so the link is handled only once initialNyroLink's future is ready.
    const NyroLinkIn link = co_await initialNyroLink();
    co_await handleNyroLink(family, link, onTab);
}

} // namespace

QMap<QString, QString> nyroFamilyProfile(const Family &family)
{
    QMap<QString, QString> profile;
    if (family.members().isEmpty())
        return profile;
    const Member &first = family.members().first();
    if (!first.name().isEmpty())
        profile.insert(QStringLiteral("name"), first.name());
    // The date of birth goes in even when empty; the name only when set.
    profile.insert(QStringLiteral("dob"), first.dob());
    return profile;
}

void hookUpNyro(Family *family, NyroTabSelect onTab)
{
    QPointer<Family> guarded(family);
    setNyroProfileOf([guarded] { return guarded ? nyroFamilyProfile(*guarded) : NyroProfile(); });
    watchNyroProfile([guarded](NyroProfile profile) {
        if (guarded)
            guarded->applyNyroProfile(std::move(profile));
    });
    handleInitialLink(guarded, std::move(onTab));
}

QFuture<NyroLinkIn> initialNyroLink()
{
    return QtFuture::makeReadyFuture(NyroLinkIn());
}

QCoro::Task<> handleNyroLink(QPointer<Family> family, NyroLinkIn link, NyroTabSelect onTab)
{
    if (link.isEmpty() || !onTab)
        co_return;
    if (link.action == QLatin1String("kalvora")) {
        onTab(1);
    } else if (link.action == QLatin1String("forecast")) {
        onTab(2);
    } else if (link.action == QLatin1String("family")) {
        const QString name = link.params.value(QStringLiteral("name")).trimmed();
        const QString dob = link.params.value(QStringLiteral("dob"));
        QString tob = link.params.value(QStringLiteral("tob"));
        // Keeps a time only in the form H:MM or HH:MM: "7:30" stays, while "7.30" or "morning"
        // become empty.
        static const QRegularExpression time(QStringLiteral("^\\d{1,2}:\\d{2}$"));
        if (!time.match(tob).hasMatch())
            tob.clear();
        const QString city = link.params.value(QStringLiteral("city")).trimmed();
        // A member is added only with a name, a real calendar date and fewer than ten members; the
        // family tab is selected in every case.
        if (family && !name.isEmpty() && isCalendarDate(dob) && family->memberCount() < kMaxMembers) {
            // Matches on both name and dob, so the same link opened twice adds only one member.
            const bool known = std::any_of(family->members().cbegin(), family->members().cend(),
                                           [&](const Member &m) { return m.name() == name && m.dob() == dob; });
            if (!known)
                co_await family->put(Member(Family::newId(), name, dob, tob, city));
        }
        onTab(0);
    }
}

QCoro::Task<QSet<QString>> installedNyroApps()
{
    co_await ensureNyroRegistry();
    QSet<QString> ids;
    for (const NyroApp &app : nyroApps())
        ids.insert(app.id);
    co_return ids;
}

QString nyroOpenUrl(const NyroApp &app, const QString &origin)
{
    QUrl url(app.webUrl(origin));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("do"), QStringLiteral("home"));
    query.addQueryItem(QStringLiteral("from"), NyroApp::selfId);
    // setQuery replaces any query the web address already had.
    url.setQuery(query);
    return url.toString(QUrl::FullyEncoded);
}

bool openNyroApp(const NyroApp &app)
{
    return QDesktopServices::openUrl(QUrl(nyroOpenUrl(app, NyroRegistry::instance().origin())));
}
