/*
 * Signs and publishes update packages. `secretKey` loads the Ed25519 secret key from the data
 * folder or makes and stores one, and `publicKey` derives its public half from it. `publish`
 * copies the package into published/, signs a manifest of it and writes offer.json. Old packages
 * are removed only after the new offer is committed.
 */
#include "update_publisher.h"

#include "utils/package_check.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <nlohmann/json.hpp>
#include <sodium.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>

UpdatePublisher::UpdatePublisher(QString dataDir) : m_dir(std::move(dataDir)) { }

QByteArray UpdatePublisher::secretKey(QString *error)
{
    // libsodium must be started before any other call from it; a repeat call returns 1, which
    // passes this check.
    if (sodium_init() < 0) {
        *error = QStringLiteral("libsodium cannot start");
        return {};
    }
    const QString keys = QDir(m_dir).filePath(QStringLiteral("keys"));
    const QString path = QDir(keys).filePath(QStringLiteral("update_ed25519.key"));
    QFile existing(path);
    // An existing key file wins, and it must decode to exactly crypto_sign_SECRETKEYBYTES (64)
    // bytes; a damaged file gives an error instead of being replaced by a new key.
    if (existing.open(QIODevice::ReadOnly)) {
        const QByteArray key = QByteArray::fromBase64(existing.readAll().trimmed());
        if (key.size() != crypto_sign_SECRETKEYBYTES) {
            *error = QStringLiteral("the signing key in %1 is damaged").arg(path);
            return {};
        }
        return key;
    }
    if (!QDir().mkpath(keys)) {
        *error = QStringLiteral("cannot create %1").arg(keys);
        return {};
    }
    ::chmod(QFile::encodeName(keys).constData(), 0700);
    std::array<unsigned char, crypto_sign_PUBLICKEYBYTES> pk{};
    std::array<unsigned char, crypto_sign_SECRETKEYBYTES> sk{};
    crypto_sign_keypair(pk.data(), sk.data());
    const QByteArray text = QByteArray(reinterpret_cast<const char *>(sk.data()), int(sk.size())).toBase64() + '\n';
    sodium_memzero(sk.data(), sk.size());
    // Made readable by the owner alone from the start, never widened later.
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    // O_EXCL makes the open fail if the file appeared after the read attempt above, so another key
    // is never overwritten.
    if (fd < 0) {
        *error = QStringLiteral("cannot create %1").arg(path);
        return {};
    }
    const bool written = ::write(fd, text.constData(), size_t(text.size())) == text.size() && ::fsync(fd) == 0;
    ::close(fd);
    // A short write or a failed fsync removes the file, so the next call makes a key afresh
    // instead of reading a truncated one.
    if (!written) {
        ::unlink(QFile::encodeName(path).constData());
        *error = QStringLiteral("cannot write %1").arg(path);
        return {};
    }
    // Decoded from the base64 text because the raw array was wiped above.
    return QByteArray::fromBase64(text.trimmed());
}

QString UpdatePublisher::publicKey(QString *error)
{
    const QByteArray sk = secretKey(error);
    if (sk.isEmpty())
        return {};
    std::array<unsigned char, crypto_sign_PUBLICKEYBYTES> pk{};
    // libsodium's 64-byte secret key ends with the public key, and this call copies that part out.
    crypto_sign_ed25519_sk_to_pk(pk.data(), reinterpret_cast<const unsigned char *>(sk.constData()));
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(pk.data()), int(pk.size())).toBase64());
}

QString UpdatePublisher::publish(const QString &package, qint64 build, QString *offerPath)
{
    // Arguments are checked before the key is fetched, so a bad call never creates a key file.
    if (build <= 0)
        return QStringLiteral("the build must be a positive number");
    const QFileInfo source(package);
    if (!source.isFile() || source.size() <= 0)
        return QStringLiteral("no package at %1").arg(package);
    QString error;
    const QByteArray sk = secretKey(&error);
    if (sk.isEmpty())
        return error;

    const QString published = QDir(m_dir).filePath(QStringLiteral("published"));
    if (!QDir().mkpath(published))
        return QStringLiteral("cannot create %1").arg(published);
    const QString file = QStringLiteral("kalvora-%1-linux.zip").arg(build);
    const QString target = QDir(published).filePath(file);
    const QString part = target + QStringLiteral(".part");
    // A leftover .part file is removed first because QFile::copy does not overwrite an existing
    // file.
    QFile::remove(part);
    if (!QFile::copy(package, part))
        return QStringLiteral("cannot copy the package to %1").arg(published);
    const qint64 size = QFileInfo(part).size();
    const QString digest = PackageCheck::sha256File(part);
    // The digest and size come from the copied .part file, and the size must equal the source's,
    // so the offer describes the bytes actually published.
    if (digest.isEmpty() || size != source.size()) {
        QFile::remove(part);
        return QStringLiteral("cannot read the copied package");
    }
    // QFile::rename does not replace an existing file, so a package already published under this
    // build number is removed first.
    QFile::remove(target);
    if (!QFile::rename(part, target))
        return QStringLiteral("cannot place the package in %1").arg(published);

    const QByteArray text = PackageCheck::manifest({QStringLiteral("kalvora"), build, file, size, digest, {}});
    std::array<unsigned char, crypto_sign_BYTES> sig{};
    // A detached signature over the manifest text, built from the same name, build, file, size and
    // digest that go into the offer.
    crypto_sign_detached(sig.data(), nullptr, reinterpret_cast<const unsigned char *>(text.constData()),
                         static_cast<unsigned long long>(text.size()),
                         reinterpret_cast<const unsigned char *>(sk.constData()));

    nlohmann::ordered_json offer;
    offer["linux"]["build"] = build;
    offer["linux"]["zip"] = ("/static/updates/" + file).toStdString();
    offer["linux"]["size"] = size;
    offer["linux"]["sha256"] = digest.toStdString();
    offer["linux"]["sig"] = QByteArray(reinterpret_cast<const char *>(sig.data()), int(sig.size())).toBase64().toStdString();

    const QString offerFile = QDir(published).filePath(QStringLiteral("offer.json"));
    // QSaveFile writes to a temporary file and replaces offer.json only on commit, so a failed
    // write leaves the previous offer whole.
    QSaveFile out(offerFile);
    const QByteArray json = QByteArray::fromStdString(offer.dump(2)) + '\n';
    if (!out.open(QIODevice::WriteOnly) || out.write(json) != json.size() || !out.commit())
        return QStringLiteral("cannot write %1").arg(offerFile);

    // Only the package on offer stays published.
    const auto old = QDir(published).entryInfoList({QStringLiteral("kalvora-*.zip")}, QDir::Files);
    // With build 12 just published, kalvora-11-linux.zip and any other kalvora-*.zip go, and
    // kalvora-12-linux.zip stays.
    for (const QFileInfo &info : old) {
        if (info.fileName() != file)
            QFile::remove(info.absoluteFilePath());
    }
    if (offerPath)
        *offerPath = offerFile;
    return {};
}
