#include "fake_chat_backend.h"

#include "json_util.h"

#include <QTcpSocket>

FakeChatBackend::FakeChatBackend()
{
    // Port 0 lets the system pick a free port, which port() reports.
    m_server.listen(QHostAddress::LocalHost, 0);
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *s = m_server.nextPendingConnection()) {
            s->setParent(this);
            connect(s, &QTcpSocket::readyRead, this, [this, s] { serve(s); });
        }
    });
}

void FakeChatBackend::serve(QTcpSocket *socket)
{
    // Requests can arrive in several reads, so bytes pile up per socket until the request is
    // complete.
    QByteArray &got = m_received[socket];
    got += socket->readAll();
    const qsizetype end = got.indexOf("\r\n\r\n");
    if (end < 0)
        return;
    const QByteArray head = got.left(end);
    qsizetype length = 0;
    for (const QByteArray &line : head.split('\n'))
        if (line.toLower().startsWith("content-length:"))
            length = line.mid(15).trimmed().toLongLong();
    // Example: a header ending at 100 with Content-Length 20 waits until 124 bytes have arrived.
    if (got.size() < end + 4 + length)
        return;
    asked.append({head, got.mid(end + 4, length)});
    got.clear();

    auto send = [socket](int status, const QByteArray &body) {
        socket->write("HTTP/1.1 " + QByteArray::number(status) + " X\r\nContent-Type: application/json\r\nContent-Length: "
                      + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
        socket->disconnectFromHost();
    };
    switch (mode) {
    case Mode::Answer:
        send(200, QByteArray::fromStdString(
                      Json{{"id", "x"},
                           {"choices", Json::array({{{"index", 0},
                                                     {"message", {{"role", "assistant"},
                                                                  {"content", answerText.toStdString()}}}}})}}
                          .dump()));
        break;
    case Mode::Fail:
        send(500, R"({"error":{"message":"model overloaded"}})");
        break;
    case Mode::Silent:
        // The request stays recorded, but no reply is sent and the socket stays open, so a client
        // must rely on its own timeout.
        break; // never answers
    case Mode::Huge:
        // The answer carries about 3 MiB of content inside a well-formed reply.
        send(200, R"({"choices":[{"message":{"content":")" + QByteArray(3 * 1024 * 1024, 'a') + R"("}}]})");
        break;
    case Mode::NotJson:
        send(200, "<html>gateway</html>");
        break;
    }
}
