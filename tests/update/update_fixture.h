#pragma once

// Signed packages for the update tests: a key pair made for the test run, a
// ZIP with one top folder made with the system's zip, and the offer that
// names it.

#include "utils/json_read.h"
#include "utils/package_check.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <QTest>

#include <sodium.h>

#include <array>

namespace updatetest {

struct KeyPair {
    QByteArray publicKey; // 32 bytes
    QByteArray secretKey; // 64 bytes

    static KeyPair make()
    {
        (void)sodium_init();
        std::array<unsigned char, crypto_sign_PUBLICKEYBYTES> pk{};
        std::array<unsigned char, crypto_sign_SECRETKEYBYTES> sk{};
        crypto_sign_keypair(pk.data(), sk.data());
        return {QByteArray(reinterpret_cast<const char *>(pk.data()), int(pk.size())),
                QByteArray(reinterpret_cast<const char *>(sk.data()), int(sk.size()))};
    }

    QString sign(const PackageCheck::Claim &claim) const
    {
        const QByteArray text = PackageCheck::manifest(claim);
        std::array<unsigned char, crypto_sign_BYTES> sig{};
        crypto_sign_detached(sig.data(), nullptr, reinterpret_cast<const unsigned char *>(text.constData()),
                             static_cast<unsigned long long>(text.size()),
                             reinterpret_cast<const unsigned char *>(secretKey.constData()));
        return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(sig.data()), int(sig.size())).toBase64());
    }
};

inline QByteArray sha256Hex(const QByteArray &bytes)
{
    std::array<unsigned char, crypto_hash_sha256_BYTES> digest{};
    crypto_hash_sha256(digest.data(), reinterpret_cast<const unsigned char *>(bytes.constData()),
                       static_cast<unsigned long long>(bytes.size()));
    return QByteArray(reinterpret_cast<const char *>(digest.data()), int(digest.size())).toHex();
}

// A ZIP whose one top folder "kalvora" holds `files` (relative name ->
// content). Empty when zip is missing or fails.
inline QByteArray makeZip(const QMap<QString, QByteArray> &files)
{
    QTemporaryDir dir;
    if (!dir.isValid())
        return {};
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        const QString path = dir.filePath(QStringLiteral("kalvora/") + it.key());
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            return {};
        f.write(it.value());
    }
    QProcess zip;
    zip.setWorkingDirectory(dir.path());
    zip.start(QStringLiteral("zip"), {QStringLiteral("-qr"), QStringLiteral("package.zip"), QStringLiteral("kalvora")});
    if (!zip.waitForFinished(20000) || zip.exitCode() != 0)
        return {};
    QFile out(dir.filePath(QStringLiteral("package.zip")));
    if (!out.open(QIODevice::ReadOnly))
        return {};
    return out.readAll();
}

// The claim and the offer of a package, signed by `key`.
struct Signed {
    PackageCheck::Claim claim;
    jsonread::Json offer;
};

inline Signed sign(const KeyPair &key, const QByteArray &package, qint64 build, const QString &file,
                   const QString &zip)
{
    PackageCheck::Claim claim{QStringLiteral("kalvora"), build, file, package.size(),
                              QString::fromLatin1(sha256Hex(package)), {}};
    claim.signature = key.sign(claim);
    jsonread::Json offer = jsonread::Json::object();
    offer["build"] = build;
    offer["zip"] = jsonread::utf8(zip);
    offer["size"] = package.size();
    offer["sha256"] = jsonread::utf8(claim.sha256);
    offer["sig"] = jsonread::utf8(claim.signature);
    return {claim, offer};
}

// A short-lived process that stands in for the running application: started
// detached, so that it is no child of the test and nothing of ours keeps it
// as a zombie once it ends. Its process id; 0 when it could not start.
inline qint64 standIn(const QString &seconds = QStringLiteral("1"))
{
    qint64 pid = 0;
    return QProcess::startDetached(QStringLiteral("sleep"), {seconds}, {}, &pid) ? pid : 0;
}

inline bool running(qint64 pid)
{
    return pid > 0 && QFileInfo::exists(QStringLiteral("/proc/%1").arg(pid));
}

inline QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline bool writeAll(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// The packages an update must refuse, as rows of a "kind" column: a zip
// changed after signing, a size that does not match, a signature by
// another key, a build older than the running one, and an older package
// offered under a newer build.
inline void refusalRows()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("tampered zip") << QStringLiteral("tamper");
    QTest::newRow("wrong size") << QStringLiteral("size");
    QTest::newRow("signed by another key") << QStringLiteral("key");
    QTest::newRow("rolled-back build") << QStringLiteral("rollback");
    QTest::newRow("older package offered as newer") << QStringLiteral("relabel");
}

} // namespace updatetest
