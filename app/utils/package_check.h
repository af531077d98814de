#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Confirms that a downloaded update package is one the maker published: the
// SHA-256 of the file and its length must be those named by a manifest, and
// the manifest text must carry a valid Ed25519 signature by the maker's key.
// The manifest binds the application, the build, the file name, the size and
// the digest together, so neither an older signed package nor another
// application's package can be passed off under a newer build number.
class PackageCheck {
public:
    // What the offer claims about its package.
    struct Claim {
        QString app;       // application id, e.g. "kalvora"
        qint64 build = 0;  // offered build number
        QString file;      // the package's file name
        qint64 size = 0;   // bytes
        QString sha256;    // lower-case hex
        QString signature; // base64 of the 64-byte detached signature
    };

    // Bytes of an Ed25519 public key.
    static constexpr int keyBytes = 32;

    // The signed text: one "name value" line each, "\n" after every line.
    //   ORVELA update v1
    //   app kalvora
    //   build 491490
    //   file kalvora-491490-linux.zip
    //   size 123456
    //   sha256 <64 lower-case hex digits>
    static QByteArray manifest(const Claim &claim);

    // A public key written as base64 or as 64 hex digits; empty when it is
    // neither or not 32 bytes long.
    static QByteArray decodeKey(const QString &text);

    // Lower-case hex SHA-256 of a file's bytes; empty when it cannot be read.
    static QString sha256File(const QString &path);

    // Checks the file at `path` against the claim and the key. Empty when it
    // holds; otherwise why not (English, for debugging, never shown).
    static QString verify(const QString &path, const Claim &claim, const QByteArray &publicKey);

    // A package name safe to use inside the update folder: letters, digits,
    // ".", "_" and "-", not starting with a dot.
    static bool isPlainFileName(const QString &name);

    // Only the signature over the manifest of `claim`.
    static bool signatureHolds(const Claim &claim, const QByteArray &publicKey);
};
