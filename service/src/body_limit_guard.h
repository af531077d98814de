#pragma once

#include <QTcpServer>

// The listening socket of the service. It watches each connection's request framing ahead
// of the HTTP server: a body declared or sent beyond the limit is answered with 413 and the
// connection closed before the body is buffered, and "Expect: 100-continue" is answered so
// that clients which wait for it go on sending.
class BodyLimitGuard : public QTcpServer {
    Q_OBJECT
public:
    explicit BodyLimitGuard(qint64 maxBody, QObject *parent = nullptr);

    static constexpr qint64 defaultMaxBody = 1024 * 1024;

protected:
    void incomingConnection(qintptr handle) override;

private:
    qint64 m_maxBody;
};
