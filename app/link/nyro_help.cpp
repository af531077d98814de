/*
 * Loads, searches and turns into display texts the help center's data. Topic lists come from a
 * JSON document decoded by _decode(). nyroHelpSaved() prefers the copy kept in preferences and
 * falls back to a bundled resource, while nyroHelpRefresh() fetches the service's list and keeps
 * it when it is not empty. _post() sends a question or a ticket and tags the reply with its HTTP
 * status, which answerShown() and ticketNotice() map to the header's English texts. Search
 * lower-cases both sides and requires every word as a substring of the topic's text.
 */
#include "link/nyro_help.h"

#include "storage/preferences.h"
#include "utils/nyro_api.h"
#include "utils/nyro_unreachable.h"

#include <QFile>
#include <QRegularExpression>

#include <memory>

namespace nyrohelp {

namespace {

std::vector<Json> objectsOf(const Json &list)
{
    std::vector<Json> out;
    for (const Json &item : jsonread::objects(list))
        out.push_back(item);
    return out;
}

std::vector<Json> builtin()
{
    QFile file(builtinPath);
    // A resource that cannot be opened gives an empty list.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return _decode(file.readAll());
}

} // namespace

std::vector<Json> _decode(const QByteArray &utf8)
{
    const Json doc = jsonread::parse(utf8);
    // A bare array and an object with a "topics" member are both accepted; any other document,
    // including one that fails to parse, yields no topics.
    if (doc.is_array())
        return objectsOf(doc);
    if (doc.is_object())
        return objectsOf(jsonread::member(doc, "topics"));
    return {};
}

QCoro::Task<std::vector<Json>> nyroHelpSaved(Preferences *store)
{
    std::optional<QString> kept;
    if (store)
        kept = co_await store->getString(cacheKey);
    if (kept) {
        std::vector<Json> topics = _decode(kept->toUtf8());
        // A kept list that decodes to nothing falls through to the built-in list.
        if (!topics.empty())
            co_return topics;
    }
    co_return builtin();
}

QCoro::Task<std::optional<std::vector<Json>>> nyroHelpRefresh(QString origin, Preferences *store)
{
    // Each call has a client of its own, alive until its answer is read.
    auto client = std::make_unique<NyroApi>(origin, NyroApi::TokenSource());
    NyroApi::Answer answer;
    // Any exception from the exchange maps to none, leaving the caller with the topics it already
    // has.
    try {
        answer = co_await client->exchange(topicsPath, std::nullopt, topicsLimit, false, false);
    } catch (...) {
        co_return std::nullopt;
    }
    if (answer.status != 200)
        co_return std::nullopt;
    const std::vector<Json> topics = _decode(answer.body);
    // An empty list counts as a failure, so it never replaces the kept copy.
    if (topics.empty())
        co_return std::nullopt;
    if (store) {
        Json list = Json::array();
        for (const Json &t : topics)
            list.push_back(t);
        co_await store->setString(cacheKey, QString::fromUtf8(jsonread::dump(list)));
    }
    co_return topics;
}

QCoro::Task<std::optional<Json>> _post(QString origin, QString kind, Json body)
{
    auto client = std::make_unique<NyroApi>(origin, NyroApi::TokenSource());
    NyroApi::Answer answer;
    try {
        answer = co_await client->exchange(postPath + kind, std::move(body), postLimit, true, false);
    } catch (...) {
        co_return std::nullopt;
    }
    Json result = jsonread::parse(answer.body);
    // A body that is not a JSON object gives none, whatever the status.
    if (!result.is_object())
        co_return std::nullopt;
    // The status is added under "_status" so callers can tell a 429 from other answers.
    result["_status"] = answer.status;
    co_return result;
}

QStringList searchWords(const QString &query)
{
    static const QRegularExpression space(QStringLiteral("\\s+"));
    return query.toLower().split(space, Qt::SkipEmptyParts);
}

QString searchText(const Json &topic)
{
    QStringList parts{jsonread::text(topic, "title"), jsonread::text(topic, "summary"),
                      jsonread::text(topic, "purpose")};
    for (const char *list : {"tags", "steps"}) {
        const Json &items = jsonread::member(topic, list);
        if (items.is_array()) {
            for (const Json &item : items)
                parts << jsonread::text(item);
        }
    }
    return parts.join(QLatin1Char(' ')).toLower();
}

bool matches(const Json &topic, const QStringList &words)
{
    // With no words, every topic matches, so an empty or all-space query shows the whole list.
    if (words.isEmpty())
        return true;
    const QString text = searchText(topic);
    for (const QString &w : words) {
        // This is a plain substring test, so "pass" matches a topic mentioning "password".
        if (!text.contains(w))
            return false;
    }
    return true;
}

std::vector<Json> shown(const std::vector<Json> &topics, const QString &query, const QString &openedId)
{
    const QStringList words = searchWords(query);
    std::vector<Json> first;
    std::vector<Json> rest;
    for (const Json &topic : topics) {
        if (!matches(topic, words))
            continue;
        // A null openedId selects nothing. A matching opened topic moves to the front, and the
        // rest keep their order.
        const bool opened = !openedId.isNull() && jsonread::text(topic, "id") == openedId;
        (opened ? first : rest).push_back(topic);
    }
    first.insert(first.end(), rest.begin(), rest.end());
    return first;
}

AnswerShown answerShown(const std::optional<Json> &result)
{
    // No result means the call threw or returned no JSON object, so the offline text is shown as a
    // failure.
    if (!result)
        return {QString::fromUtf8(offlineText), true, {}};
    if (jsonread::whole(*result, "_status") == 429)
        return {QString::fromUtf8(tooManyText), true, {}};
    QString text = jsonread::text(*result, "answer");
    text.remove(QStringLiteral("**"));
    return {text, false, objectsOf(jsonread::member(*result, "sources"))};
}

TicketNotice ticketNotice(const std::optional<Json> &result)
{
    if (!result)
        return {QString::fromUtf8(notSentText), {}};
    // "ok" is checked before the status. A 429 without ok gives the too-many text, and anything
    // else gives the not-sent text.
    if (jsonread::flag(*result, "ok"))
        return {QString::fromUtf8(thanksText), jsonread::text(*result, "ticket_id")};
    if (jsonread::whole(*result, "_status") == 429)
        return {QString::fromUtf8(tooManyText), {}};
    return {QString::fromUtf8(notSentText), {}};
}

} // namespace nyrohelp
