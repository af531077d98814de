#include "api/api.h"

#include "api/api_exception.h"
#include "api/service_unreachable.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QUrlQuery>

#include <coroutine>
#include <memory>

Q_LOGGING_CATEGORY(lcApi, "kalvora.api", QtWarningMsg)

namespace {

// Waits for a reply to finish or to be destroyed with its manager. The
// waiting coroutine is always resumed from the event loop, never from inside
// the reply's signals or destructor, so whatever it touches next is not
// half torn down.
class ReplyDone {
public:
    explicit ReplyDone(QNetworkReply *reply) : m_reply(reply) { }

    bool await_ready() const noexcept { return !m_reply || m_reply->isFinished(); }

    void await_suspend(std::coroutine_handle<> waiting)
    {
        auto handle = std::make_shared<std::coroutine_handle<>>(waiting);
        auto resumeLater = [handle]() {
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [handle]() {
                    if (auto h = std::exchange(*handle, {}))
                        h.resume();
                },
                Qt::QueuedConnection);
        };
        auto once = std::make_shared<bool>(false);
        auto fire = [once, resumeLater]() {
            if (!std::exchange(*once, true))
                resumeLater();
        };
        QObject::connect(m_reply, &QNetworkReply::finished, m_reply, fire);
        QObject::connect(m_reply, &QObject::destroyed, fire);
    }

    void await_resume() const noexcept { }

private:
    QPointer<QNetworkReply> m_reply;
};

// Errors that Qt derives from an HTTP status: the answer itself arrived and
// is decoded like any other. Every other error means there was no whole
// answer.
bool isStatusError(QNetworkReply::NetworkError error)
{
    return error == QNetworkReply::NoError
        || (error >= QNetworkReply::ContentAccessDenied && error <= QNetworkReply::UnknownContentError)
        || error == QNetworkReply::ProtocolInvalidOperationError
        || (error >= QNetworkReply::InternalServerError && error <= QNetworkReply::UnknownServerError);
}

// Percent-encoding of everything but the unreserved characters; a space is
// %20, which every query and form decoder reads as a space.
QByteArray encodeFields(const Api::Fields &fields)
{
    QByteArray out;
    for (const auto &[name, value] : fields) {
        if (!out.isEmpty())
            out += '&';
        out += QUrl::toPercentEncoding(name);
        out += '=';
        out += QUrl::toPercentEncoding(value);
    }
    return out;
}

} // namespace

Api::Api(QString origin, std::chrono::milliseconds idleLimit)
    : m_origin(std::move(origin)), m_idleLimit(idleLimit),
      m_network(std::make_unique<QNetworkAccessManager>())
{
}

Api::~Api() = default;

QString Api::abs(const QString &path) const
{
    if (path.isEmpty())
        return path;
    if (path.startsWith(QLatin1String("http://")) || path.startsWith(QLatin1String("https://")))
        return path;
    return m_origin + (path.startsWith(QLatin1Char('/')) ? QString() : QStringLiteral("/")) + path;
}

QUrl Api::_uri(const QString &path, const Fields &query) const
{
    QUrl url(abs(path));

    // A map in first-seen order: a later name replaces the value in place.
    Fields params;
    auto put = [&params](const QString &name, const QString &value) {
        for (auto &entry : params) {
            if (entry.first == name) {
                entry.second = value;
                return;
            }
        }
        params.append({name, value});
    };
    const auto own = QUrlQuery(url).queryItems(QUrl::FullyDecoded);
    for (const auto &[name, value] : own)
        put(name, value);
    for (const auto &[name, value] : query)
        put(name, value);
    params.removeIf([](const auto &entry) { return entry.second.isEmpty(); });

    if (!params.isEmpty())
        url.setQuery(QString::fromLatin1(encodeFields(params)), QUrl::StrictMode);
    return url;
}

QNetworkRequest Api::request(const QUrl &url) const
{
    QNetworkRequest req(url);
    req.setRawHeader("Accept", "application/json");
    req.setTransferTimeout(int(m_idleLimit.count()));
    return req;
}

QCoro::Task<Api::Json> Api::get(QString path, Fields query)
{
    return finish(m_network->get(request(_uri(path, query))));
}

QCoro::Task<Api::Json> Api::postJson(QString path, Json body)
{
    QNetworkRequest req = request(_uri(path));
    req.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    return finish(m_network->post(req, jsonread::dump(body)));
}

QCoro::Task<Api::Json> Api::postForm(QString path, Fields fields)
{
    QNetworkRequest req = request(_uri(path));
    req.setHeader(QNetworkRequest::ContentTypeHeader,
                  QByteArrayLiteral("application/x-www-form-urlencoded; charset=utf-8"));
    return finish(m_network->post(req, encodeFields(fields)));
}

QCoro::Task<Api::Json> Api::finish(QNetworkReply *raw)
{
    QPointer<QNetworkReply> reply(raw);
    co_await ReplyDone(raw);
    if (!reply)
        throw ServiceUnreachable(QStringLiteral("request cancelled"));
    const std::unique_ptr<QNetworkReply, void (*)(QNetworkReply *)> release(
        reply.data(), [](QNetworkReply *r) { r->deleteLater(); });

    const auto error = reply->error();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status <= 0 || !isStatusError(error)) {
        // Qt reports a transfer limit as a cancelled (newer: timed-out)
        // request; nothing else here cancels one.
        const bool timedOut
            = error == QNetworkReply::OperationCanceledError || error == QNetworkReply::TimeoutError;
        qCDebug(lcApi) << "no answer from" << reply->url().path() << error;
        throw ServiceUnreachable(reply->errorString(), timedOut);
    }
    co_return _decode(status, reply->readAll());
}
