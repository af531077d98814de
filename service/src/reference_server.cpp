#include "reference_server.h"

#include "reading_builder.h"
#include "reveal_request.h"

#include <QUrl>
#include <QUrlQuery>


namespace http = boost::beast::http;

namespace {
QByteArray errorBody(const std::string &message)
{
    return QByteArray::fromStdString(Json{{"error", message}}.dump());
}

} // namespace

ReferenceServer::ReferenceServer(QString dataDir)
    : m_dataDir(std::move(dataDir)), m_meta(MetaData::builtIn()), m_cities(CityTable::builtIn())
{
}

ReferenceServer::~ReferenceServer()
{
    stop();
}

void ReferenceServer::stop()
{
    m_stopping = true;
}

std::optional<Json> ReferenceServer::build(const RevealRequest &request) const
{
    if (m_stopping)
        return std::nullopt;
    return ReadingBuilder(m_meta).build(request);
}

void ReferenceServer::addRoutes(std::unique_ptr<ServiceRoutes> routes)
{
    m_routes.push_back(std::move(routes));
}

ReferenceServer::Reply ReferenceServer::answer(const QByteArray &method, const QString &path,
                                               const QString &query, const QByteArray &body) const
{
    ServiceRequest request;
    request.method = method;
    request.path = path;
    request.query = query;
    request.body = body;
    return answer(request);
}

ReferenceServer::Reply ReferenceServer::answer(const ServiceRequest &request) const
{
    const QByteArray &method = request.method;
    const QString &path = request.path;
    const QString &query = request.query;
    const QByteArray &body = request.body;
    try {
        if (path == QLatin1String("/api/v1/family-kalvora/reveal")) {
            if (method != "POST")
                return {405, errorBody("Use POST for a reading."), "POST"};
            if (body.size() > maxBody)
                return {413, errorBody("The request body is larger than 1 MB.")};
            auto parsed = RevealRequest::parse(body, m_cities, m_meta);
            if (auto *message = std::get_if<std::string>(&parsed))
                return {422, errorBody(*message)};
            const auto doc = build(std::get<RevealRequest>(parsed));
            if (!doc)
                return {503, errorBody("The service is stopping.")};
            return {200, QByteArray::fromStdString(compactText(*doc, 1024 * 1024))};
        }
        if (path == QLatin1String("/api/v1/family-kalvora/meta")) {
            if (method != "GET")
                return {405, errorBody("Use GET for the metadata."), "GET, HEAD"};
            const QString lang = QUrlQuery(query).queryItemValue(QStringLiteral("lang"));
            if (!lang.isEmpty() && lang != QLatin1String("en") && lang != QLatin1String("hi"))
                return {422, errorBody("Unsupported language \"" + lang.left(40).toStdString()
                                       + "\": use en or hi.")};
            return {200, QByteArray::fromStdString(m_meta.forLang(Lang{lang == QLatin1String("hi")}).dump())};
        }
        for (const auto &routes : m_routes) {
            if (auto reply = routes->answer(request))
                return std::move(*reply);
        }
        return {404, errorBody("Not found.")};
    } catch (const std::exception &) {
        // Input that slips past the checks must still never bring the service down.
        return {422, errorBody("The request could not be read.")};
    }
}

ReferenceServer::Response ReferenceServer::respond(const Request &request, std::string peer) const
{
    const bool head = request.method() == http::verb::head;
    const auto verb = request.method_string();
    const QByteArray method = head ? QByteArray("GET") : QByteArray(verb.data(), qsizetype(verb.size()));
    const auto target = request.target();
    const QUrl url = QUrl::fromEncoded(QByteArray(target.data(), qsizetype(target.size())));
    const auto &body = request.body();
    ServiceRequest asked;
    asked.method = method;
    asked.path = url.path();
    asked.query = url.query(QUrl::FullyEncoded);
    asked.body = QByteArray::fromRawData(body.data(), qsizetype(body.size()));
    const auto header = [&request](http::field field) {
        const auto it = request.find(field);
        return it == request.end() ? QByteArray()
                                   : QByteArray(it->value().data(), qsizetype(it->value().size()));
    };
    asked.authorization = header(http::field::authorization);
    asked.contentType = header(http::field::content_type);
    asked.peer = std::move(peer);
    const Reply reply = answer(asked);

    Response response(static_cast<http::status>(reply.status), request.version());
    response.set(http::field::content_type,
                 std::string_view(reply.contentType.constData(), size_t(reply.contentType.size())));
    if (reply.allow)
        response.set(http::field::allow, reply.allow);
    for (const auto &[name, value] : reply.headers)
        response.set(std::string_view(name.constData(), size_t(name.size())),
                     std::string_view(value.constData(), size_t(value.size())));
    response.keep_alive(request.keep_alive());
    if (head) {
        response.content_length(std::uint64_t(reply.body.size()));
    } else {
        response.body().assign(reply.body.constData(), size_t(reply.body.size()));
        response.prepare_payload();
    }
    return response;
}
