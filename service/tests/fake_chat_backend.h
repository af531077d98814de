#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QTcpServer>

class QTcpSocket;

// A chat-completions endpoint on loopback for the AI tests: records each request and
// answers as told.
class FakeChatBackend : public QObject {
    Q_OBJECT
public:
    enum class Mode { Answer, Fail, Silent, Huge, NotJson };

    FakeChatBackend();
    quint16 port() const { return m_server.serverPort(); }

    Mode mode = Mode::Answer;
    QByteArray answerText = "A polished reading.";

    struct Asked {
        QByteArray head; // request line and headers
        QByteArray body;
    };
    QList<Asked> asked;

private:
    void serve(QTcpSocket *socket);

    QTcpServer m_server;
    QHash<QTcpSocket *, QByteArray> m_received;
};
