#pragma once

#include "city_table.h"
#include "meta_data.h"
#include "service_route.h"

#include <QByteArray>
#include <QString>

#include <atomic>
#include <memory>
#include <optional>
#include <vector>
#include <boost/beast/http/message.hpp>
#include <boost/beast/http/string_body.hpp>

// The local reference service's answers: the reading and metadata endpoints, then every
// group of endpoints added with addRoutes(). Safe to call from several threads at once, and
// readings are built on the calling thread, so the HTTP front (HttpFront) builds as many at
// once as it has answer threads.
struct RevealRequest;
class ReferenceServer {
public:
    explicit ReferenceServer(QString dataDir);
    ~ReferenceServer();
    ReferenceServer(const ReferenceServer &) = delete;
    ReferenceServer &operator=(const ReferenceServer &) = delete;

    // The largest request body read.
    static constexpr qint64 maxBody = 1024 * 1024;

    using Reply = ServiceReply;
    // Answers one request; also used directly by tests and the benchmark.
    Reply answer(const ServiceRequest &request) const;
    Reply answer(const QByteArray &method, const QString &path, const QString &query,
                 const QByteArray &body) const;

    // Adds a group of endpoints, asked in the order added after the built-in ones. Only
    // before the service starts answering.
    void addRoutes(std::unique_ptr<ServiceRoutes> routes);

    const QString &dataDir() const { return m_dataDir; }

    using Request = boost::beast::http::request<boost::beast::http::string_body>;
    using Response = boost::beast::http::response<boost::beast::http::string_body>;
    // The response to one whole request: HEAD answered as GET without the body, and the
    // connection kept or closed as the request asks.
    Response respond(const Request &request, std::string peer = {}) const;

    // Readings not yet started are refused from now on, so that stopping does not wait for
    // every queued one.
    void stop();

private:
    // Builds a reading on the calling thread; nothing once stopping.
    std::optional<Json> build(const RevealRequest &request) const;

    QString m_dataDir;
    const MetaData &m_meta;
    const CityTable &m_cities;
    std::vector<std::unique_ptr<ServiceRoutes>> m_routes;
    std::atomic<bool> m_stopping = false;
};
