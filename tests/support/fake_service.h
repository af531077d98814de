#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QTcpServer>
#include <QUrlQuery>

#include <nlohmann/json.hpp>

class QTcpSocket;

namespace testsupport {

// How the fake service answers one request.
struct FakeReply {
    enum class Mode {
        Answer, // status line, headers, the whole body, then close
        Hold, // like Answer, but only once release() is called
        StallMidBody, // headers and half the body, then silence (kept open)
        CutShort, // headers announcing the whole body, half of it, then close
        Drop, // close the connection without a byte
        Silent, // accept and read the request, never answer
        Trickle, // headers, then the body one byte every intervalMs, then close
    };
    // Values of contentLength besides a number to announce.
    static constexpr qint64 bodyLength = -1; // the body's own size
    static constexpr qint64 noLength = -2; // none: the body ends with the connection

    int status = 200;
    QByteArray body;
    QByteArray contentType = "application/json";
    QList<QPair<QByteArray, QByteArray>> headers;
    Mode mode = Mode::Answer;
    // Wait this long before answering (Answer, StallMidBody, CutShort, Drop).
    int delayMs = 0;
    // The Content-Length header sent.
    qint64 contentLength = bodyLength;
    // Between two bytes of a Trickle.
    int intervalMs = 100;

    static FakeReply json(int status, const nlohmann::ordered_json &value);
    static FakeReply raw(int status, QByteArray body, QByteArray contentType = "application/json");
    static FakeReply of(Mode mode, int status = 200, QByteArray body = "{\"ok\":true}");
    FakeReply delayed(int ms) const;
};

// One request as the fake service received it.
struct RecordedRequest {
    QByteArray method;
    QByteArray path; // without the query
    QByteArray query; // raw, as sent, without "?"
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;

    // First header of that name (case-insensitive); empty when absent.
    QByteArray header(const QByteArray &name) const;
    bool hasHeader(const QByteArray &name) const;
    // Decoded query items.
    QUrlQuery queryItems() const { return QUrlQuery(QString::fromUtf8(query)); }
};

// A scripted HTTP/1.1 service on loopback for network tests. Answers are
// chosen per method and path: one-shot answers queued with enqueue() first,
// in order, then the standing answer set with route(), else 404. Every
// request is recorded, answered or not. Each connection carries one request
// and is closed after the answer.
class FakeService : public QObject {
    Q_OBJECT
public:
    explicit FakeService(QObject *parent = nullptr);
    ~FakeService() override;

    // Starts listening on 127.0.0.1 (a free port, or `port`).
    bool listen(quint16 port = 0);
    // Stops accepting and drops every open connection; the port then
    // refuses connections.
    void stop();
    quint16 port() const { return m_port; }
    // http://127.0.0.1:<port>
    QString origin() const;

    void route(const QByteArray &method, const QByteArray &path, FakeReply reply);
    void enqueue(const QByteArray &method, const QByteArray &path, FakeReply reply);
    // Sends every answer held back with Mode::Hold.
    void release();
    int heldCount() const { return int(m_held.size()); }

    const QList<RecordedRequest> &requests() const { return m_requests; }
    // Requests received for a path (any method).
    QList<RecordedRequest> requestsTo(const QByteArray &path) const;
    int countTo(const QByteArray &path) const { return int(requestsTo(path).size()); }
    void clearLog() { m_requests.clear(); }

Q_SIGNALS:
    void requestReceived(const testsupport::RecordedRequest &request);

private:
    void onNewConnection();
    void onReadyRead(QTcpSocket *socket);
    void handle(QTcpSocket *socket, RecordedRequest request);
    FakeReply pick(const QByteArray &method, const QByteArray &path);
    void send(const QPointer<QTcpSocket> &socket, const FakeReply &reply);

    QTcpServer m_server;
    quint16 m_port = 0;
    QHash<QByteArray, FakeReply> m_routes;
    QHash<QByteArray, QList<FakeReply>> m_queued;
    QHash<QTcpSocket *, QByteArray> m_buffers;
    QList<QPair<QPointer<QTcpSocket>, FakeReply>> m_held;
    QList<RecordedRequest> m_requests;
};

} // namespace testsupport

Q_DECLARE_METATYPE(testsupport::RecordedRequest)
Q_DECLARE_METATYPE(testsupport::FakeReply)
