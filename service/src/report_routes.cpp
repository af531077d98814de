#include "report_routes.h"

#include "names.h"
#include "reading_builder.h"
#include "report_blocks.h"
#include "report_pdf.h"
#include "reveal_request.h"

#include <QDateTime>
#include <QRegularExpression>

namespace {

const QString reportPath = QStringLiteral("/api/v1/family-kalvora/report");
const QString draftsPrefix = QStringLiteral("/api/v1/acharya/drafts/");

ServiceReply error(int status, const std::string &message)
{
    return {status, QByteArray::fromStdString(Json{{"error", message}}.dump())};
}

ServiceReply json(const Json &body)
{
    return {200, QByteArray::fromStdString(body.dump())};
}

ServiceReply pdf(QByteArray bytes)
{
    ServiceReply reply(200, std::move(bytes), nullptr, "application/pdf");
    reply.headers.emplace_back("Content-Disposition", "attachment; filename=\"family-kalvora.pdf\"");
    return reply;
}

// Dates are India's: the reading's month and the report's dates are taken at UTC+05:30.
QDate indiaDate(const QDateTime &utc)
{
    return utc.toUTC().addSecs(5 * 3600 + 30 * 60).date();
}

Json draftJson(const Draft &d)
{
    return {{"draft",
             {{"title", d.title},
              {"subtitle", d.subtitle},
              {"acharya", d.acharya},
              {"note", d.note},
              {"blocks", d.blocks},
              {"original", d.generated},
              {"lang", d.lang.code()}}}};
}

// A text field of a saved draft: text, a number in its text form, or absent ("").
std::optional<std::string> textField(const Json &body, const char *key)
{
    const auto it = body.find(key);
    if (it == body.end() || it->is_null())
        return std::string();
    if (it->is_string() || it->is_number())
        return ReportBlocks::text(*it);
    return std::nullopt;
}

constexpr std::size_t maxText = 20000;

} // namespace

ReportRoutes::ReportRoutes(const QString &dataDir, AccountOf accountOf)
    : m_accountOf(std::move(accountOf)), m_drafts(dataDir + QStringLiteral("/drafts.sqlite")),
      m_meta(MetaData::builtIn()), m_cities(CityTable::builtIn())
{
}

std::optional<ServiceReply> ReportRoutes::answer(const ServiceRequest &request)
{
    if (request.path == reportPath) {
        if (request.method != "POST")
            return ServiceReply(405, R"({"error":"Use POST for a report."})", "POST");
        return report(request);
    }
    if (!request.path.startsWith(draftsPrefix))
        return std::nullopt;
    static const QRegularExpression shape(QStringLiteral("^([0-9a-f]{1,64})(?:/(reset|pdf))?$"));
    const auto m = shape.match(request.path.mid(draftsPrefix.size()));
    if (!m.hasMatch())
        return error(404, "Not found.");
    return draft(request, m.captured(1).toStdString(), m.captured(2));
}

ServiceReply ReportRoutes::report(const ServiceRequest &request)
{
    const Json body = parseBounded(request.body.constData(), request.body.constData() + request.body.size(), 64);
    const bool edit = body.is_object() && body.contains("edit") && body["edit"] == Json(true);
    std::optional<qint64> account;
    if (edit) {
        const QByteArray bearer = request.bearerToken();
        account = bearer.isEmpty() ? std::nullopt : m_accountOf(bearer);
        if (!account)
            return error(401, "Sign in to use Acharya's Edits.");
    }
    auto parsed = RevealRequest::parse(request.body, m_cities, m_meta);
    if (auto *message = std::get_if<std::string>(&parsed))
        return error(422, *message);
    const RevealRequest &req = std::get<RevealRequest>(parsed);
    const Json reading = ReadingBuilder(m_meta).build(req);
    const std::string monthLabel = names::month(req.month, req.lang) + " " + std::to_string(req.year);
    const auto generated =
        ReportBlocks::generate(reading, req.lang, monthLabel, indiaDate(QDateTime::currentDateTimeUtc()));
    if (!edit)
        return pdf(ReportPdf::render(generated.title, generated.subtitle, generated.blocks, req.lang));

    Draft d;
    d.account = *account;
    d.lang = req.lang;
    d.title = d.generatedTitle = generated.title;
    d.subtitle = d.generatedSubtitle = generated.subtitle;
    d.blocks = d.generated = generated.blocks;
    const std::string token = m_drafts.create(std::move(d));
    if (token.empty())
        return error(500, "The draft could not be stored.");
    return json({{"token", token}});
}

ServiceReply ReportRoutes::draft(const ServiceRequest &request, const std::string &token, const QString &action)
{
    const bool isGet = request.method == "GET";
    if (action == QLatin1String("pdf") && !isGet)
        return ServiceReply(405, R"({"error":"Use GET for the PDF."})", "GET, HEAD");
    if (action == QLatin1String("reset") && request.method != "POST")
        return ServiceReply(405, R"({"error":"Use POST to reset a draft."})", "POST");
    if (action.isEmpty() && !isGet && request.method != "POST")
        return ServiceReply(405, R"({"error":"Use GET or POST for a draft."})", "GET, HEAD, POST");

    const QByteArray bearer = request.bearerToken();
    const std::optional<qint64> account = bearer.isEmpty() ? std::nullopt : m_accountOf(bearer);
    if (!account)
        return error(401, "Sign in to use Acharya's Edits.");
    const auto found = m_drafts.find(token);
    if (!found)
        return error(404, "This draft was not found.");
    if (found->account != *account)
        return error(403, "This draft belongs to another account.");

    if (action == QLatin1String("pdf")) {
        const QDateTime when = found->updated.isValid() ? found->updated : QDateTime::currentDateTimeUtc();
        return pdf(ReportPdf::render(found->title, found->subtitle, found->blocks, found->lang,
                                     ReportPdf::Closing{found->note, found->acharya, indiaDate(when)}));
    }
    if (action == QLatin1String("reset")) {
        if (!m_drafts.reset(token))
            return error(500, "The draft could not be reset.");
        return json(draftJson(*m_drafts.find(token)));
    }
    if (isGet)
        return json(draftJson(*found));

    bool tooDeep = false;
    const Json body =
        parseBounded(request.body.constData(), request.body.constData() + request.body.size(), 16, &tooDeep);
    if (!body.is_object())
        return error(422, tooDeep ? "The draft nests too deeply." : "The draft must be a JSON object.");
    const auto title = textField(body, "title");
    const auto subtitle = textField(body, "subtitle");
    const auto acharya = textField(body, "acharya");
    const auto note = textField(body, "note");
    if (!title || !subtitle || !acharya || !note)
        return error(422, "The title, subtitle, name and note are texts.");
    if (title->size() > maxText || subtitle->size() > maxText || acharya->size() > maxText || note->size() > maxText)
        return error(422, "A text of the draft is too long.");
    if (!body.contains("blocks"))
        return error(422, "The draft has no blocks.");
    if (const auto problem = ReportBlocks::problem(body["blocks"]))
        return error(422, *problem);
    if (!m_drafts.save(token, *title, *subtitle, body["blocks"], *acharya, *note))
        return error(500, "The draft could not be stored.");
    return json({{"ok", true}});
}
