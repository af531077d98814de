#pragma once

#include "i18n/i18n.h"
#include "utils/json_read.h"

#include <QString>
#include <QStringList>

#include <QCoro/QCoroTask>

#include <chrono>
#include <optional>
#include <vector>

class Preferences;

// The help center's data: the topic list (the service's, the last one kept on the device, or
// the built-in one), the search rule, and the question and ticket calls with the texts their
// answers turn into.
namespace nyrohelp {

using Json = jsonread::Json;

inline const QString cacheKey = QStringLiteral("nyro.help.topics");
inline const QString topicsPath = QStringLiteral("/api/v1/help/app/kalvora");
inline const QString postPath = QStringLiteral("/api/v1/help/");
inline const QString fullHelpPath = QStringLiteral("/help/");
inline const QString builtinPath = QStringLiteral(":/assets/data/help_topics.json");
inline constexpr std::chrono::milliseconds topicsLimit{8000};
inline constexpr std::chrono::milliseconds postLimit{30000};

// Texts shown for the outcomes of a question or a ticket (English; translated when shown).
inline constexpr const char *offlineText = tKey("No internet — showing the help saved on this device.");
inline constexpr const char *tooManyText = tKey("Too many requests — please try again later.");
inline constexpr const char *notSentText = tKey("Could not send — please try again.");
inline constexpr const char *fillInText = tKey("Please write your message and a phone number or email.");
inline constexpr const char *thanksText = tKey("Thank you — we will reply on your phone or email. Ticket no.");

// The topics of a topic document (an array, or an object with the array under "topics"):
// its object elements in order; empty for anything else.
std::vector<Json> _decode(const QByteArray &utf8);

// The topics to show before the service answers: the kept list, else the built-in one.
// Never empty.
QCoro::Task<std::vector<Json>> nyroHelpSaved(Preferences *store);
// A fresh topic list from the service, kept on success; none on any failure or an empty list.
QCoro::Task<std::optional<std::vector<Json>>> nyroHelpRefresh(QString origin, Preferences *store);
// POSTs `body` as JSON to the help service's `kind` ("ask", "ticket"): the answer object with
// the HTTP status under "_status", or none when there was no JSON object in answer.
QCoro::Task<std::optional<Json>> _post(QString origin, QString kind, Json body);

// The words of a search: lower-cased, split at white space, empty pieces dropped.
QStringList searchWords(const QString &query);
// The text a topic is searched in: title, summary, purpose, every tag and every step,
// joined by single spaces and lower-cased.
QString searchText(const Json &topic);
// Whether a topic is shown for the words: each occurs in its search text.
bool matches(const Json &topic, const QStringList &words);
// The topics shown, in order: those matching the query, the opened one first.
std::vector<Json> shown(const std::vector<Json> &topics, const QString &query, const QString &openedId);

// What a question's answer becomes: the text shown (English for the failure texts, the
// service's text with every "**" removed otherwise) and its sources.
struct AnswerShown {
    QString text;
    bool failure = false; // text is one of the texts above, to translate
    std::vector<Json> sources;
};
AnswerShown answerShown(const std::optional<Json> &result);

// The notice after a ticket call: English text to translate, and the ticket number to add
// after a space (empty when none).
struct TicketNotice {
    QString text;
    QString ticketId;
};
TicketNotice ticketNotice(const std::optional<Json> &result);

} // namespace nyrohelp
