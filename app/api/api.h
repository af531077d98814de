#pragma once

#include "utils/json_read.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

#include <QCoro/QCoroTask>

#include <chrono>
#include <memory>

class QNetworkAccessManager;
class QNetworkReply;
class QNetworkRequest;

// The plain client of the reading web service: makes absolute addresses on
// the service origin, sends GET, JSON POST and form POST requests, and turns
// every answer into a JSON object. A status of 400 or more throws an
// ApiException with the service's message; a request that gets no answer
// throws ServiceUnreachable. Knows nothing of readings, caching or accounts.
//
// Owns its network manager: replies must never outlive it under a waiting
// coroutine, so an Api is destroyed only by its owner, after or instead of
// its requests (a request cut off that way ends as ServiceUnreachable).
class Api {
public:
    using Json = jsonread::Json;
    // Query parameters and form fields, in order.
    using Fields = QList<QPair<QString, QString>>;

    // A request that receives no data for this long fails as unreachable;
    // without it a service that accepts and never answers would hold a
    // shared request, and every reading waiting on it, until restart.
    static constexpr std::chrono::milliseconds defaultIdleLimit{60000};

    explicit Api(QString origin, std::chrono::milliseconds idleLimit = defaultIdleLimit);
    ~Api();
    Api(const Api &) = delete;
    Api &operator=(const Api &) = delete;

    // scheme://host[:port], no trailing slash.
    const QString &origin() const { return m_origin; }
    std::chrono::milliseconds idleLimit() const { return m_idleLimit; }

    // The absolute address text for a path: "" stays "", an http(s)
    // address passes through, anything else goes after the origin.
    QString abs(const QString &path) const;

    // The address of a request: the path's own query parameters, replaced
    // or extended by `query`, without the parameters whose value is empty.
    QUrl _uri(const QString &path, const Fields &query = {}) const;

    // GET with Accept: application/json.
    QCoro::Task<Json> get(QString path, Fields query = {});
    // POST of the compact JSON text of `body` (UTF-8) as application/json.
    QCoro::Task<Json> postJson(QString path, Json body);
    // POST of `fields` as a URL-encoded UTF-8 form.
    QCoro::Task<Json> postForm(QString path, Fields fields);

    // One answer as a result: a body that is not a UTF-8 JSON object reads
    // as the empty object; a status of 400 or more throws an ApiException
    // whose message is the body's "error", else its "detail", else
    // "Something went wrong (status).".
    static Json _decode(int status, const QByteArray &body);

private:
    QNetworkRequest request(const QUrl &url) const;
    // Waits for a reply and decodes it. Static: it must not touch the Api
    // after waiting, since the Api may be gone by then.
    static QCoro::Task<Json> finish(QNetworkReply *reply);

    QString m_origin;
    std::chrono::milliseconds m_idleLimit;
    std::unique_ptr<QNetworkAccessManager> m_network;
};
