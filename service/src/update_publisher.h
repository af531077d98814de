#pragma once

#include <QByteArray>
#include <QString>

// Publishes a signed update package of the application from the service's
// data folder. The Ed25519 key pair is made on first use and kept in
// DIR/keys/update_ed25519.key (mode 0600; the folder is never served). A
// publish copies the package to DIR/published/kalvora-<build>-linux.zip and
// writes DIR/published/offer.json:
//   {"linux": {"build": N, "zip": "/static/updates/<file>", "size": bytes,
//              "sha256": hex, "sig": base64}}
// which the static routes merge into the registry's "kalvora" row; the zip
// path is resolved by the application against the service origin.
class UpdatePublisher {
public:
    explicit UpdatePublisher(QString dataDir);

    // The public key, base64; made with its private half on first use.
    // Empty when it cannot be made or read (`error` tells why).
    QString publicKey(QString *error);

    // Publishes `package` as `build`; empty on success, else why not.
    QString publish(const QString &package, qint64 build, QString *offerPath = nullptr);

private:
    // The 64-byte secret key (seed and public key); empty on failure.
    QByteArray secretKey(QString *error);

    QString m_dir;
};
