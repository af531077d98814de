#pragma once

#include "city_table.h"
#include "meta_data.h"

#include <QAbstractHttpServer>
#include <QHostAddress>

// The local reference service: the reading and metadata endpoints on loopback.
class ReferenceServer : public QAbstractHttpServer {
    Q_OBJECT
public:
    explicit ReferenceServer(QString dataDir, QObject *parent = nullptr);

    // Listens on the address and port (0 for a free one); returns the port, 0 on failure.
    quint16 start(const QHostAddress &address, quint16 port);

    struct Reply {
        int status;
        QByteArray body;
    };
    // Answers one request; also used directly by tests and the benchmark.
    Reply answer(const QByteArray &method, const QString &path, const QString &query,
                 const QByteArray &body) const;

protected:
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override;
    void missingHandler(const QHttpServerRequest &request, QTcpSocket *socket) override;

private:
    QString m_dataDir;
    const MetaData &m_meta;
    const CityTable &m_cities;
};
