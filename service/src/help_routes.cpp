#include "help_routes.h"

#include "sqlite_file.h"

#include <QDateTime>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <sqlite3.h>

#include <algorithm>

namespace {

const QString topicsPath = QStringLiteral("/api/v1/help/app/kalvora");
const QString askPath = QStringLiteral("/api/v1/help/ask");
const QString ticketPath = QStringLiteral("/api/v1/help/ticket");

QByteArray jsonBody(const Json &j)
{
    return QByteArray::fromStdString(j.dump(-1, ' ', false, Json::error_handler_t::replace));
}

ServiceReply failure(int status, const std::string &message)
{
    return {status, jsonBody(Json{{"ok", false}, {"error", message}})};
}

Json readResource(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Json::array();
    const QByteArray text = file.readAll();
    Json j = Json::parse(text.begin(), text.end(), nullptr, false);
    if (j.is_object() && j.contains("topics"))
        j = j["topics"];
    return j.is_array() ? j : Json::array();
}

QString text(const Json &obj, const char *key)
{
    const auto it = obj.find(key);
    if (it == obj.end() || !it->is_string())
        return {};
    return QString::fromStdString(it->get<std::string>());
}

QStringList texts(const Json &obj, const char *key)
{
    QStringList out;
    const auto it = obj.find(key);
    if (it == obj.end() || !it->is_array())
        return out;
    for (const Json &v : *it) {
        if (v.is_string())
            out << QString::fromStdString(v.get<std::string>());
    }
    return out;
}

// Lower-case words of a text: letters and digits of any script, two characters or more,
// without the small words every question has.
QSet<QString> wordsOf(const QString &s)
{
    static const QSet<QString> common = {
        QStringLiteral("the"), QStringLiteral("and"), QStringLiteral("how"), QStringLiteral("what"),
        QStringLiteral("can"), QStringLiteral("do"), QStringLiteral("does"), QStringLiteral("is"),
        QStringLiteral("are"), QStringLiteral("to"), QStringLiteral("of"), QStringLiteral("in"),
        QStringLiteral("my"), QStringLiteral("me"), QStringLiteral("an"), QStringLiteral("for"),
        QStringLiteral("on"), QStringLiteral("it"), QStringLiteral("this"), QStringLiteral("with"),
        QStringLiteral("where"), QStringLiteral("why"), QStringLiteral("when"), QStringLiteral("you"),
        QStringLiteral("app"), QStringLiteral("or"), QStringLiteral("be"), QStringLiteral("from")};
    static const QRegularExpression split(QStringLiteral("[^\\p{L}\\p{M}\\p{N}]+"));
    QSet<QString> out;
    for (const QString &w : s.toLower().split(split, Qt::SkipEmptyParts)) {
        if (w.size() >= 2 && !common.contains(w))
            out.insert(w);
    }
    return out;
}

// How well a topic matches the words of a question: title words count three, tags two,
// the rest of its text one.
int scoreOf(const Json &topic, const QSet<QString> &words)
{
    const QSet<QString> title = wordsOf(text(topic, "title"));
    const QSet<QString> tags = wordsOf(texts(topic, "tags").join(u' '));
    QStringList rest{text(topic, "summary"), text(topic, "purpose")};
    rest << texts(topic, "steps") << texts(topic, "flow") << texts(topic, "tips");
    const QSet<QString> body = wordsOf(rest.join(u' '));
    int score = 0;
    for (const QString &w : words) {
        // A word also matches its plural or a longer form ("score" in "scores").
        const auto has = [&w](const QSet<QString> &set) {
            if (set.contains(w))
                return true;
            if (w.size() < 4)
                return false;
            return std::any_of(set.begin(), set.end(), [&w](const QString &x) { return x.startsWith(w); });
        };
        score += (has(title) ? 3 : 0) + (has(tags) ? 2 : 0) + (has(body) ? 1 : 0);
    }
    return score;
}

} // namespace

HelpRoutes::HelpRoutes(const QString &dataDir) : HelpRoutes(dataDir, Limits{}) {}

HelpRoutes::HelpRoutes(const QString &dataDir, Limits limits) : m_limits(limits)
{
    m_db = SqliteFile::open(dataDir + QStringLiteral("/help_tickets.sqlite"), true);
    if (!m_db)
        return;
    sqlite3_exec(m_db,
                 "CREATE TABLE IF NOT EXISTS tickets(id INTEGER PRIMARY KEY AUTOINCREMENT, app TEXT NOT NULL,"
                 " name TEXT NOT NULL, contact TEXT NOT NULL, message TEXT NOT NULL, peer TEXT NOT NULL,"
                 " created TEXT NOT NULL)",
                 nullptr, nullptr, nullptr);
}

HelpRoutes::~HelpRoutes()
{
    if (m_db)
        sqlite3_close(m_db);
}

const Json &HelpRoutes::topics()
{
    static const Json all = [] {
        Json list = readResource(QStringLiteral(":/refservice/help_topics.json"));
        for (const Json &t : readResource(QStringLiteral(":/refservice/data/help_topics_more.json")))
            list.push_back(t);
        return list;
    }();
    return all;
}

Json HelpRoutes::answerFor(const std::string &question)
{
    const QSet<QString> words = wordsOf(QString::fromStdString(question));
    std::vector<std::pair<int, const Json *>> ranked;
    for (const Json &topic : topics()) {
        if (const int score = scoreOf(topic, words); score > 0)
            ranked.emplace_back(score, &topic);
    }
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
    if (ranked.size() > 3)
        ranked.resize(3);
    if (ranked.empty()) {
        return Json{{"ok", true},
                    {"answer", "I could not find that in the help topics. Try other words, or contact support and "
                               "we will reply on your phone or email."},
                    {"sources", Json::array()}};
    }
    const Json &best = *ranked.front().second;
    QString answer = QStringLiteral("**%1** — %2").arg(text(best, "title"), text(best, "summary"));
    const QStringList steps = texts(best, "steps");
    for (int i = 0; i < steps.size(); ++i)
        answer += QStringLiteral("\n%1. %2").arg(i + 1).arg(steps[i]);
    const QStringList tips = texts(best, "tips");
    if (!tips.isEmpty())
        answer += QStringLiteral("\n**Tip:** ") + tips.front();
    Json sources = Json::array();
    for (const auto &[score, topic] : ranked)
        sources.push_back(Json{{"id", topic->value("id", "")}, {"title", topic->value("title", "")}});
    return Json{{"ok", true}, {"answer", answer.toStdString()}, {"sources", sources}};
}

bool HelpRoutes::admit(const std::string &kind, const std::string &peer, int limit)
{
    const auto now = std::chrono::steady_clock::now();
    const std::lock_guard lock(m_rateLock);
    auto &recent = m_recent[kind + '|' + peer];
    while (!recent.empty() && now - recent.front() >= m_limits.window)
        recent.pop_front();
    if (int(recent.size()) >= limit)
        return false;
    recent.push_back(now);
    return true;
}

std::optional<ServiceReply> HelpRoutes::answer(const ServiceRequest &request)
{
    if (request.path == topicsPath) {
        if (request.method != "GET")
            return ServiceReply{405, jsonBody(Json{{"ok", false}, {"error", "Use GET for the help topics."}}),
                                "GET, HEAD"};
        return ServiceReply{200, jsonBody(Json{{"ok", true}, {"topics", topics()}})};
    }
    if (request.path == askPath) {
        if (request.method != "POST")
            return ServiceReply{405, jsonBody(Json{{"ok", false}, {"error", "Use POST to ask."}}), "POST"};
        return ask(request);
    }
    if (request.path == ticketPath) {
        if (request.method != "POST")
            return ServiceReply{405, jsonBody(Json{{"ok", false}, {"error", "Use POST for a ticket."}}), "POST"};
        return ticket(request);
    }
    if (request.path == QLatin1String("/help/") || request.path == QLatin1String("/help")) {
        if (request.method != "GET")
            return ServiceReply{405, "", "GET, HEAD", "text/plain"};
        QString html = QStringLiteral("<!DOCTYPE html><html lang=\"en\"><head><meta charset=\"utf-8\">"
                                      "<title>ORVELA Help Center</title></head><body><h1>ORVELA Help Center</h1>");
        for (const Json &topic : topics()) {
            html += QStringLiteral("<section id=\"%1\"><h2>%2 %3</h2><p>%4</p>")
                        .arg(text(topic, "id").toHtmlEscaped(), text(topic, "icon").toHtmlEscaped(),
                             text(topic, "title").toHtmlEscaped(), text(topic, "summary").toHtmlEscaped());
            const QStringList steps = texts(topic, "steps");
            if (!steps.isEmpty()) {
                html += QStringLiteral("<ol>");
                for (const QString &s : steps)
                    html += QStringLiteral("<li>") + s.toHtmlEscaped() + QStringLiteral("</li>");
                html += QStringLiteral("</ol>");
            }
            html += QStringLiteral("</section>");
        }
        html += QStringLiteral("</body></html>");
        return ServiceReply{200, html.toUtf8(), nullptr, "text/html; charset=utf-8"};
    }
    return std::nullopt;
}

ServiceReply HelpRoutes::ask(const ServiceRequest &request)
{
    if (!admit("ask", request.peer, m_limits.asks))
        return failure(429, "Too many questions; try again in a minute.");
    const Json body = Json::parse(request.body.begin(), request.body.end(), nullptr, false);
    if (!body.is_object())
        return failure(400, "The body is not a JSON object.");
    const QString question = text(body, "question").trimmed();
    if (question.isEmpty())
        return failure(422, "Ask a question.");
    if (question.size() > maxMessage)
        return failure(422, "The question is too long.");
    return ServiceReply{200, jsonBody(answerFor(question.toStdString()))};
}

ServiceReply HelpRoutes::ticket(const ServiceRequest &request)
{
    if (!admit("ticket", request.peer, m_limits.tickets))
        return failure(429, "Too many tickets; try again later.");
    const Json body = Json::parse(request.body.begin(), request.body.end(), nullptr, false);
    if (!body.is_object())
        return failure(400, "The body is not a JSON object.");
    const QString app = text(body, "app").trimmed();
    const QString name = text(body, "name").trimmed();
    const QString contact = text(body, "contact").trimmed();
    const QString message = text(body, "message").trimmed();
    if (contact.isEmpty() || message.isEmpty())
        return failure(422, "Write your message and a phone number or email.");
    if (message.size() > maxMessage || name.size() > maxField || contact.size() > maxField || app.size() > maxField)
        return failure(422, "The ticket is too long.");

    const std::lock_guard lock(m_dbLock);
    if (!m_db)
        return failure(503, "Tickets cannot be stored now.");
    sqlite3_stmt *insert = nullptr;
    if (sqlite3_prepare_v2(m_db,
                           "INSERT INTO tickets(app, name, contact, message, peer, created) VALUES(?,?,?,?,?,?)",
                           -1, &insert, nullptr)
        != SQLITE_OK)
        return failure(503, "Tickets cannot be stored now.");
    const QByteArray values[] = {app.toUtf8(), name.toUtf8(), contact.toUtf8(), message.toUtf8(),
                                 QByteArray::fromStdString(request.peer),
                                 QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toUtf8()};
    for (int i = 0; i < 6; ++i)
        sqlite3_bind_text(insert, i + 1, values[i].constData(), int(values[i].size()), SQLITE_TRANSIENT);
    const bool stored = sqlite3_step(insert) == SQLITE_DONE;
    sqlite3_finalize(insert);
    if (!stored)
        return failure(503, "Tickets cannot be stored now.");
    const qint64 id = sqlite3_last_insert_rowid(m_db);
    const QString ticketId = QStringLiteral("HC-%1").arg(id, 5, 10, QLatin1Char('0'));
    return ServiceReply{200, jsonBody(Json{{"ok", true}, {"ticket_id", ticketId.toStdString()}})};
}
