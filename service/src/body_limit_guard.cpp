#include "body_limit_guard.h"

#include <QTcpSocket>
#include <QTimer>

namespace {
constexpr qint64 maxHeader = 64 * 1024;
constexpr qint64 maxDrain = 64 * 1024 * 1024;

// Framing state of one connection, fed with every byte as it arrives.
struct Framing {
    QByteArray head;
    qint64 bodyLeft = 0;
    bool inBody = false;
};

QByteArray errorResponse(int status, const char *reason, const QByteArray &message)
{
    const QByteArray body = "{\"error\":\"" + message + "\"}";
    return "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason
        + "\r\nContent-Type: application/json\r\nContent-Length: " + QByteArray::number(body.size())
        + "\r\nConnection: close\r\n\r\n" + body;
}

// Answers and closes the connection; the rest of the client's upload is read and dropped
// (up to a bound) so that the client gets to read the answer instead of a reset.
void reject(QTcpSocket *socket, const QByteArray &response, qint64 declaredBody)
{
    QObject::disconnect(socket, &QTcpSocket::readyRead, nullptr, nullptr);
    socket->write(response);
    socket->readAll();
    auto left = std::make_shared<qint64>(std::min(declaredBody > 0 ? declaredBody : maxDrain, maxDrain));
    auto finish = [socket] { socket->disconnectFromHost(); };
    QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket, left, finish] {
        *left -= socket->readAll().size();
        if (*left <= 0)
            finish();
    });
    QTimer::singleShot(3000, socket, finish);
}
} // namespace

BodyLimitGuard::BodyLimitGuard(qint64 maxBody, QObject *parent) : QTcpServer(parent), m_maxBody(maxBody)
{
}

void BodyLimitGuard::incomingConnection(qintptr handle)
{
    auto *socket = new QTcpSocket(this);
    if (!socket->setSocketDescriptor(handle)) {
        delete socket;
        return;
    }
    auto state = std::make_shared<Framing>();
    const qint64 limit = m_maxBody;
    // Connected before the HTTP server's own reader, so it sees each chunk first.
    connect(socket, &QTcpSocket::readyRead, socket, [socket, state, limit] {
        const QByteArray chunk = socket->peek(socket->bytesAvailable());
        qsizetype pos = 0;
        while (pos < chunk.size()) {
            if (state->inBody) {
                const qint64 take = std::min<qint64>(state->bodyLeft, chunk.size() - pos);
                state->bodyLeft -= take;
                pos += take;
                if (state->bodyLeft == 0)
                    state->inBody = false;
                continue;
            }
            const qsizetype before = state->head.size();
            state->head.append(chunk.constData() + pos, chunk.size() - pos);
            const qsizetype end = state->head.indexOf("\r\n\r\n");
            if (end < 0) {
                if (state->head.size() > maxHeader)
                    reject(socket,
                           errorResponse(431, "Request Header Fields Too Large",
                                         "Request headers are too large."),
                           0);
                return;
            }
            pos += end + 4 - before;
            qint64 length = 0;
            bool chunked = false, expectContinue = false;
            const QList<QByteArray> lines = state->head.left(end).split('\n');
            for (qsizetype i = 1; i < lines.size(); ++i) {
                const QByteArray line = lines[i].trimmed();
                const qsizetype colon = line.indexOf(':');
                if (colon <= 0)
                    continue;
                const QByteArray name = line.left(colon).trimmed().toLower();
                const QByteArray value = line.mid(colon + 1).trimmed();
                if (name == "content-length") {
                    bool ok = false;
                    length = value.toLongLong(&ok);
                    if (!ok || length < 0) {
                        reject(socket, errorResponse(400, "Bad Request", "Invalid Content-Length."), 0);
                        return;
                    }
                } else if (name == "transfer-encoding" && value.toLower().contains("chunked")) {
                    chunked = true;
                } else if (name == "expect" && value.toLower() == "100-continue") {
                    expectContinue = true;
                }
            }
            state->head.clear();
            if (chunked) {
                // Without a declared length the body cannot be bounded before it is read.
                reject(socket, errorResponse(411, "Length Required", "Send the body with a Content-Length."),
                       0);
                return;
            }
            if (length > limit) {
                reject(socket,
                       errorResponse(413, "Payload Too Large", "The request body is larger than 1 MB."),
                       expectContinue ? 0 : length);
                return;
            }
            if (expectContinue)
                socket->write("HTTP/1.1 100 Continue\r\n\r\n");
            state->inBody = length > 0;
            state->bodyLeft = length;
        }
    });
    addPendingConnection(socket);
}
