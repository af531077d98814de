/*
 * Holds the announcement placements from the service and splits them into three list models by
 * position. start loads the kept list for the stored language and today's closed ids from
 * preferences, then calls refresh, which replaces and re-keeps the list when the service answers
 * well. Any change to the items or to the closed set emits a signal wired to relayout. relayout
 * drops closed ids and refills the top, bottom and single pop-up models. The clock and opener are
 * injected, so the day, countdowns and opening follow whatever the constructor was given.
 */
#include "link/nyro_places.h"

#include "api/service_origin.h"
#include "link/nyro_place_list_model.h"
#include "storage/preferences.h"
#include "utils/nyro_api.h"

#include <QDesktopServices>
#include <QPointer>
#include <QQmlEngine>
#include <QRegularExpression>
#include <QUrlQuery>

#include <memory>

namespace {

// replaceInstance sets this. While it is non-null, instance() returns it instead of the
// process-wide object.
NyroPlaces *s_replacement = nullptr;

} // namespace

NyroPlaces::NyroPlaces(QString origin, Preferences *store, Clock clock, Opener opener, QObject *parent)
    : QObject(parent), m_origin(std::move(origin)), m_store(store), m_clock(std::move(clock)),
      m_opener(std::move(opener)), m_top(new NyroPlaceListModel(m_origin, this)),
      m_bottom(new NyroPlaceListModel(m_origin, this)), m_popup(new NyroPlaceListModel(m_origin, this))
{
    // Both connections are same-thread, so relayout runs inside each emission and the models are
    // current as soon as setItems or close returns.
    connect(this, &NyroPlaces::itemsChanged, this, &NyroPlaces::relayout);
    connect(this, &NyroPlaces::closedChanged, this, &NyroPlaces::relayout);
}

NyroPlaces::~NyroPlaces() = default;

NyroPlaces &NyroPlaces::instance()
{
    if (s_replacement)
        return *s_replacement;
    // The object is built on the first call without a replacement and is never deleted. A test
    // that replaces the instance before any call never builds it.
    static NyroPlaces *places = new NyroPlaces(
        serviceOrigin(), &Preferences::instance(), [] { return QDateTime::currentDateTimeUtc(); },
        [](const QUrl &url) { QDesktopServices::openUrl(url); });
    return *places;
}

NyroPlaces *NyroPlaces::create(QQmlEngine *, QJSEngine *)
{
    NyroPlaces *places = &instance();
    // This keeps the QML engine from taking ownership of the shared object and deleting it.
    QQmlEngine::setObjectOwnership(places, QQmlEngine::CppOwnership);
    return places;
}

void NyroPlaces::replaceInstance(NyroPlaces *places)
{
    s_replacement = places;
}

std::vector<NyroPlaces::Json> NyroPlaces::_list(const Json &value)
{
    std::vector<Json> out;
    for (const Json &item : jsonread::objects(value))
        out.push_back(item);
    return out;
}

QString NyroPlaces::dayText(const QDateTime &instant)
{
    // The offset is added before taking the date. For example, 20:00 UTC becomes 01:30, so that
    // instant already counts as the next day.
    return instant.toUTC().addSecs(dayOffsetSeconds).date().toString(QStringLiteral("yyyy-MM-dd"));
}

std::optional<QColor> NyroPlaces::hexColour(const QString &text)
{
    // The pattern is anchored at both ends, so "#abc" and eight-digit "#aabbccdd" are refused and
    // QColor only ever sees six-digit text.
    static const QRegularExpression hex(QStringLiteral("^#[0-9a-fA-F]{6}$"));
    if (!hex.match(text).hasMatch())
        return std::nullopt;
    return QColor(text);
}

QString NyroPlaces::countdownText(const QString &until, const QString &after, const QDateTime &now)
{
    // The first try reads `until` as an hours-and-minutes time in India by adding seconds and the
    // +05:30 offset. If that fails, a text that already has seconds or its own zone is read as it
    // stands.
    QDateTime end = QDateTime::fromString(until + QStringLiteral(":00+05:30"), Qt::ISODate);
    if (!end.isValid())
        end = QDateTime::fromString(until, Qt::ISODate);
    if (!end.isValid() || end < now)
        return after;
    // For example, 93720 seconds left gives 1 day, 93720/3600 % 24 = 2 hours and 1562 % 60 = 2
    // minutes, so the text is "1d 2h 2m". An end equal to now gives "0h 0m".
    const qint64 left = now.secsTo(end);
    const qint64 days = left / 86400;
    QString text = days > 0 ? QString::number(days) + QStringLiteral("d ") : QString();
    return text + QStringLiteral("%1h %2m").arg(left / 3600 % 24).arg(left / 60 % 60);
}

std::optional<QUrl> NyroPlaces::openable(const QString &text)
{
    // Strict mode makes malformed text invalid instead of correcting it tolerantly.
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    if (!url.isValid())
        return std::nullopt;
    static const QStringList allowed = {QStringLiteral("https"), QStringLiteral("http"), QStringLiteral("tel"),
                                        QStringLiteral("mailto")};
    if (!allowed.contains(url.scheme().toLower()))
        return std::nullopt;
    // A web address without a host opens nothing useful.
    if (url.scheme().startsWith(QLatin1String("http")) && url.host().isEmpty())
        return std::nullopt;
    return url;
}

QString NyroPlaces::countdown(const QString &until, const QString &after) const
{
    return countdownText(until, after, now());
}

void NyroPlaces::start()
{
    // std::exchange sets the flag and returns the old value, so only the first call loads
    // anything. Later calls do nothing, even after that first start failed.
    if (std::exchange(m_started, true))
        return;
    doStart();
}

QCoro::Task<> NyroPlaces::doStart()
{
    // The object can be destroyed while an await is pending, so every resume checks self before
    // touching members.
    QPointer self(this);
    QString lang = QStringLiteral("en");
    try {
        // The language stays "en" when the preference is unset or empty.
        const std::optional<QString> chosen = co_await m_store->getString(langKey);
        if (!self)
            co_return;
        if (chosen && !chosen->isEmpty())
            lang = *chosen;

        const std::optional<QString> kept = co_await m_store->getString(listKeyPrefix + lang);
        if (!self)
            co_return;
        // The kept list is shown before the service answers.
        if (kept)
            setItems(_list(jsonread::parse(kept->toUtf8())));

        // The day is taken once before the awaits. Closed entries stored with any other day are
        // ignored but are not removed.
        const QString day = today();
        QSet<QString> closed;
        const QStringList keys = co_await m_store->keys();
        if (!self)
            co_return;
        // Each closed placement is a key of closedKeyPrefix plus its id, holding the day it was
        // closed. Only today's day closes it again.
        for (const QString &key : keys) {
            if (!key.startsWith(closedKeyPrefix))
                continue;
            const std::optional<QString> closedOn = co_await m_store->getString(key);
            if (!self)
                co_return;
            if (closedOn == day)
                closed.insert(key.mid(closedKeyPrefix.size()));
        }
        // The set is replaced whole, and the emit makes relayout run.
        m_closed = closed;
        Q_EMIT closedChanged();
    } catch (...) {
        // A store failure anywhere above ends the start without fetching. m_started stays set, so
        // nothing retries.
        co_return;
    }
    // This task is not awaited; refreshed reports when it is done.
    refresh(lang);
}

QCoro::Task<> NyroPlaces::refresh(QString lang)
{
    QPointer self(this);
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("app"), QStringLiteral("kalvora"));
    query.addQueryItem(QStringLiteral("lang"), lang);
    // For example, the language "en" gives the query "app=kalvora&lang=en".
    const QString path = placementsPath + QLatin1Char('?') + query.toString(QUrl::FullyEncoded);
    // A client of its own, alive until the answer is read.
    auto client = std::make_unique<NyroApi>(m_origin, NyroApi::TokenSource());
    try {
        const NyroApi::Answer answer = co_await client->exchange(path, std::nullopt, limit, false, false);
        if (!self)
            co_return;
        const Json doc = jsonread::parse(answer.body);
        // Only a 200 answer whose body is an object with "ok" set replaces the items. Any other
        // answer leaves the kept list in place.
        if (answer.status == 200 && doc.is_object() && jsonread::flag(doc, "ok")) {
            const Json &items = jsonread::member(doc, "items");
            setItems(_list(items));
            // The raw "items" value is stored only after it has been shown, so the next start
            // reads the same list.
            co_await m_store->setString(listKeyPrefix + lang, QString::fromUtf8(jsonread::dump(items)));
        }
    } catch (...) {
        // Keeps the kept list, with no message.
    }
    // refreshed is emitted on success and on failure alike, unless the object is gone.
    if (self)
        Q_EMIT refreshed();
}

void NyroPlaces::close(const QString &id)
{
    // The in-memory set changes first, so relayout hides the placement at once. The stored day is
    // written afterwards without waiting.
    QSet<QString> closed = m_closed;
    closed.insert(id);
    m_closed = closed;
    Q_EMIT closedChanged();
    doClose(id, today());
}

QCoro::Task<> NyroPlaces::doClose(QString id, QString day)
{
    try {
        co_await m_store->setString(closedKeyPrefix + id, day);
    } catch (...) {
        // Shown again on the next start at worst.
    }
}

void NyroPlaces::open(const QString &url) const
{
    // A scheme that is not allowed, or a missing opener, makes this do nothing.
    if (const std::optional<QUrl> address = openable(url); address && m_opener)
        m_opener(*address);
}

void NyroPlaces::setItems(std::vector<Json> items)
{
    m_items = std::move(items);
    Q_EMIT itemsChanged();
}

void NyroPlaces::relayout()
{
    std::vector<Json> top, bottom, popups;
    for (const Json &item : m_items) {
        if (m_closed.contains(jsonread::text(item, "id").trimmed()))
            continue;
        // A missing "pos" or any other value drops the placement from all three models.
        const QString pos = jsonread::text(item, "pos").trimmed();
        if (pos == QLatin1String("top"))
            top.push_back(item);
        else if (pos == QLatin1String("bottom"))
            bottom.push_back(item);
        else if (pos == QLatin1String("popup"))
            popups.push_back(item);
    }
    // Only the first pop-up in service order is kept. Once it is closed, the next relayout lets
    // the following one show.
    if (popups.size() > 1)
        popups.resize(1);
    m_top->setPlacements(std::move(top));
    m_bottom->setPlacements(std::move(bottom));
    m_popup->setPlacements(std::move(popups));
}
