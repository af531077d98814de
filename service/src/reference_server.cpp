#include "reference_server.h"

#include "body_limit_guard.h"
#include "reading_builder.h"
#include "reveal_request.h"

#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QUrlQuery>

namespace {
QByteArray errorBody(const std::string &message)
{
    return QByteArray::fromStdString(Json{{"error", message}}.dump());
}
} // namespace

ReferenceServer::ReferenceServer(QString dataDir, QObject *parent)
    : QAbstractHttpServer(parent), m_dataDir(std::move(dataDir)), m_meta(MetaData::builtIn()),
      m_cities(CityTable::builtIn())
{
}

quint16 ReferenceServer::start(const QHostAddress &address, quint16 port)
{
    auto *tcp = new BodyLimitGuard(BodyLimitGuard::defaultMaxBody, this);
    if (!tcp->listen(address, port)) {
        delete tcp;
        return 0;
    }
    bind(tcp);
    return tcp->serverPort();
}

ReferenceServer::Reply ReferenceServer::answer(const QByteArray &method, const QString &path,
                                               const QString &query, const QByteArray &body) const
{
    try {
        if (path == QLatin1String("/api/v1/family-kalvora/reveal")) {
            if (method != "POST")
                return {405, errorBody("Use POST for a reading.")};
            if (body.size() > BodyLimitGuard::defaultMaxBody)
                return {413, errorBody("The request body is larger than 1 MB.")};
            auto parsed = RevealRequest::parse(body, m_cities, m_meta);
            if (auto *message = std::get_if<std::string>(&parsed))
                return {422, errorBody(*message)};
            const Json doc = ReadingBuilder(m_meta).build(std::get<RevealRequest>(parsed));
            return {200, QByteArray::fromStdString(doc.dump())};
        }
        if (path == QLatin1String("/api/v1/family-kalvora/meta")) {
            if (method != "GET")
                return {405, errorBody("Use GET for the metadata.")};
            const QString lang = QUrlQuery(query).queryItemValue(QStringLiteral("lang"));
            if (!lang.isEmpty() && lang != QLatin1String("en") && lang != QLatin1String("hi"))
                return {422, errorBody("Unsupported language \"" + lang.toStdString() + "\": use en or hi.")};
            return {200, QByteArray::fromStdString(m_meta.forLang(Lang{lang == QLatin1String("hi")}).dump())};
        }
        return {404, errorBody("Not found.")};
    } catch (const std::exception &) {
        // Input that slips past the checks must still never bring the service down.
        return {422, errorBody("The request could not be read.")};
    }
}

bool ReferenceServer::handleRequest(const QHttpServerRequest &request, QTcpSocket *socket)
{
    QByteArray method;
    switch (request.method()) {
    case QHttpServerRequest::Method::Get:
        method = "GET";
        break;
    case QHttpServerRequest::Method::Post:
        method = "POST";
        break;
    default:
        method = "OTHER";
        break;
    }
    const Reply r
        = answer(method, request.url().path(), request.query().toString(QUrl::FullyEncoded), request.body());
    makeResponder(request, socket)
        .write(r.body, "application/json", static_cast<QHttpServerResponder::StatusCode>(r.status));
    return true;
}

void ReferenceServer::missingHandler(const QHttpServerRequest &request, QTcpSocket *socket)
{
    makeResponder(request, socket)
        .write(errorBody("Not found."), "application/json", QHttpServerResponder::StatusCode::NotFound);
}
