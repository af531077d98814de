#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <string>
#include <utility>
#include <vector>

// One request as the service's handlers see it: the whole body already read (at most
// ReferenceServer::maxBody bytes), the path decoded from the target, the query still encoded.
struct ServiceRequest {
    QByteArray method; // "GET" also for HEAD
    QString path;
    QString query; // fully encoded, without "?"
    QByteArray body;
    QByteArray authorization; // the Authorization header as sent, empty when absent
    QByteArray contentType;   // the Content-Type header as sent, empty when absent
    std::string peer;         // the client's address ("127.0.0.1"), empty when not known

    // The token of an "Authorization: Bearer <token>" header, empty otherwise.
    QByteArray bearerToken() const
    {
        static const QByteArray prefix("Bearer ");
        if (!authorization.startsWith(prefix))
            return {};
        return authorization.mid(prefix.size()).trimmed();
    }
};

struct ServiceReply {
    ServiceReply() = default;
    ServiceReply(int status, QByteArray body, const char *allow = nullptr,
                 QByteArray contentType = "application/json")
        : status(status), body(std::move(body)), allow(allow), contentType(std::move(contentType))
    {
    }

    int status = 200;
    QByteArray body;
    const char *allow = nullptr; // the methods the path takes, for a 405
    QByteArray contentType = "application/json";
    std::vector<std::pair<QByteArray, QByteArray>> headers; // further response headers
};

// A group of endpoints (accounts, reports, help…), each in its own class. answer() gives
// nothing for a path the group does not serve, so the next group is asked. Called from
// several threads at once: a group guards its own state.
class ServiceRoutes {
public:
    virtual ~ServiceRoutes() = default;
    virtual std::optional<ServiceReply> answer(const ServiceRequest &request) = 0;
};
