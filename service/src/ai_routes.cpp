#include "ai_routes.h"

#include "json_util.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrlQuery>

namespace {

ServiceReply reply(const Json &body, int status = 200)
{
    return {status, QByteArray::fromStdString(body.dump())};
}

ServiceReply failed(const char *code)
{
    return reply({{"ok", false}, {"error", code}});
}

// The application's languages by code, named in English for the model.
QString languageName(const QString &code)
{
    static const std::pair<const char *, const char *> names[] = {
        {"en", "English"},  {"hi", "Hindi"},    {"mr", "Marathi"}, {"bn", "Bengali"}, {"te", "Telugu"},
        {"ta", "Tamil"},    {"gu", "Gujarati"}, {"kn", "Kannada"}, {"ml", "Malayalam"}, {"pa", "Punjabi"},
        {"or", "Odia"},     {"as", "Assamese"}, {"ne", "Nepali"},  {"sa", "Sanskrit"}, {"mai", "Maithili"},
        {"kok", "Konkani"}, {"doi", "Dogri"}};
    for (const auto &[c, name] : names)
        if (code == QLatin1String(c))
            return QString::fromLatin1(name);
    return {};
}

// Form fields as browsers and the application encode them ("+" for a space).
QUrlQuery form(const QByteArray &body)
{
    QByteArray b = body;
    b.replace('+', "%20");
    return QUrlQuery(QString::fromLatin1(b));
}

constexpr qsizetype maxFacts = 8000;

} // namespace

AiRoutes::AiRoutes(AiSettings settings) : m_settings(std::move(settings)) {}

QByteArray AiRoutes::prompt(const AiSettings &settings, const QString &kind, const QString &facts,
                            const QString &lang)
{
    const QString language = languageName(lang);
    const std::string system =
        "You write for ORVELA Family Kalvora. Turn the facts of a family reading into a warm, clear reading "
        "of four to six short paragraphs for the family. Use only the facts given: never invent scores, "
        "dates, names or remedies, and keep every number as given. Plain text without headings or markup. "
        "Write the whole answer in "
        + language.toStdString() + " (language code " + lang.toStdString() + ").";
    const std::string user = kind.toStdString() + "\nLanguage: " + language.toStdString() + " (" + lang.toStdString()
        + ")\nFacts:\n" + facts.toStdString();
    const Json body = {{"model", settings.model.toStdString()},
                       {"messages", Json::array({{{"role", "system"}, {"content", system}},
                                                 {{"role", "user"}, {"content", user}}})},
                       {"temperature", 0.7},
                       {"max_tokens", settings.maxTokens},
                       {"stream", false}};
    return QByteArray::fromStdString(body.dump());
}

std::optional<ServiceReply> AiRoutes::answer(const ServiceRequest &request)
{
    if (request.path != QLatin1String("/ai/reading"))
        return std::nullopt;
    if (request.method != "POST")
        return ServiceReply(405, R"({"ok":false,"error":"Use POST for an AI reading."})", "POST");

    const QUrlQuery fields = form(request.body);
    const QString kind = fields.queryItemValue(QStringLiteral("kind"), QUrl::FullyDecoded).left(200);
    const QString facts = fields.queryItemValue(QStringLiteral("facts"), QUrl::FullyDecoded).trimmed();
    QString lang = fields.queryItemValue(QStringLiteral("lang"), QUrl::FullyDecoded);
    if (lang.isEmpty())
        lang = QStringLiteral("en");
    if (facts.isEmpty())
        return reply({{"ok", false}, {"error", "The reading's facts are missing."}}, 422);
    if (facts.size() > maxFacts)
        return reply({{"ok", false}, {"error", "The reading's facts are too long."}}, 413);
    if (languageName(lang).isEmpty())
        return reply({{"ok", false}, {"error", "Unsupported language \"" + lang.left(20).toStdString() + "\"."}}, 422);
    if (!m_settings.configured())
        return failed("no_key");

    // The exchange runs in an event loop of its own on this thread, so that answer threads
    // that are not Qt's own can ask too.
    QNetworkAccessManager network;
    QNetworkRequest ask(m_settings.url);
    ask.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    ask.setRawHeader("Accept", "application/json");
    if (!m_settings.key.isEmpty())
        ask.setRawHeader("Authorization", "Bearer " + m_settings.key);
    // A redirect would carry the key to another address: none is followed.
    ask.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    ask.setTransferTimeout(int(m_settings.timeLimit.count()));

    QEventLoop loop;
    QNetworkReply *answer = network.post(ask, prompt(m_settings, kind, facts, lang));
    bool timedOut = false, tooLarge = false;
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        answer->abort();
    });
    QObject::connect(answer, &QNetworkReply::downloadProgress, &loop, [&](qint64 received, qint64) {
        if (received > m_settings.maxAnswer && !tooLarge) {
            tooLarge = true;
            answer->abort();
        }
    });
    QObject::connect(answer, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    limit.start(m_settings.timeLimit);
    if (!answer->isFinished())
        loop.exec();
    limit.stop();

    if (timedOut)
        return failed("timeout");
    if (tooLarge)
        return failed("too_large");
    const int status = answer->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QByteArray body = answer->read(m_settings.maxAnswer + 1);
    const auto error = answer->error();
    if (body.size() > m_settings.maxAnswer)
        return failed("too_large");
    if (error != QNetworkReply::NoError || status < 200 || status >= 300)
        return failed("unavailable");
    const Json doc = parseBounded(body.constData(), body.constData() + body.size(), 32);
    std::string text;
    if (doc.is_object() && doc.contains("choices") && doc["choices"].is_array() && !doc["choices"].empty()) {
        const Json &first = doc["choices"][0];
        if (first.is_object() && first.contains("message") && first["message"].is_object()
            && first["message"].contains("content") && first["message"]["content"].is_string())
            text = first["message"]["content"].get<std::string>();
    }
    const QString trimmed = QString::fromStdString(text).trimmed();
    if (trimmed.isEmpty())
        return failed("unavailable");
    return reply({{"ok", true}, {"text", trimmed.toStdString()}});
}
