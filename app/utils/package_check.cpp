#include "utils/package_check.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <sodium.h>

#include <array>

namespace {

bool sodiumReady()
{
    static const bool ready = sodium_init() >= 0;
    return ready;
}

} // namespace

bool PackageCheck::isPlainFileName(const QString &name)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_][A-Za-z0-9._-]*$"));
    return name.size() <= 200 && plain.match(name).hasMatch();
}

QByteArray PackageCheck::manifest(const Claim &claim)
{
    QByteArray text("ORVELA update v1\n");
    text += "app " + claim.app.toUtf8() + '\n';
    text += "build " + QByteArray::number(claim.build) + '\n';
    text += "file " + claim.file.toUtf8() + '\n';
    text += "size " + QByteArray::number(claim.size) + '\n';
    text += "sha256 " + claim.sha256.toLatin1() + '\n';
    return text;
}

QByteArray PackageCheck::decodeKey(const QString &text)
{
    const QByteArray raw = text.trimmed().toLatin1();
    static const QRegularExpression hex(QStringLiteral("^[0-9A-Fa-f]{64}$"));
    QByteArray key;
    if (hex.match(QString::fromLatin1(raw)).hasMatch()) {
        key = QByteArray::fromHex(raw);
    } else {
        auto decoded = QByteArray::fromBase64Encoding(raw, QByteArray::AbortOnBase64DecodingErrors);
        if (decoded)
            key = *decoded;
    }
    return key.size() == keyBytes ? key : QByteArray();
}

QString PackageCheck::sha256File(const QString &path)
{
    if (!sodiumReady())
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    crypto_hash_sha256_state state;
    crypto_hash_sha256_init(&state);
    QByteArray chunk(1 << 16, Qt::Uninitialized);
    for (;;) {
        const qint64 n = file.read(chunk.data(), chunk.size());
        if (n < 0)
            return {};
        if (n == 0)
            break;
        crypto_hash_sha256_update(&state, reinterpret_cast<const unsigned char *>(chunk.constData()),
                                  static_cast<unsigned long long>(n));
    }
    std::array<unsigned char, crypto_hash_sha256_BYTES> digest{};
    crypto_hash_sha256_final(&state, digest.data());
    return QString::fromLatin1(
        QByteArray(reinterpret_cast<const char *>(digest.data()), int(digest.size())).toHex());
}

bool PackageCheck::signatureHolds(const Claim &claim, const QByteArray &publicKey)
{
    if (!sodiumReady() || publicKey.size() != keyBytes)
        return false;
    const auto decoded
        = QByteArray::fromBase64Encoding(claim.signature.trimmed().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.size() != crypto_sign_BYTES)
        return false;
    const QByteArray *signature = &decoded.decoded;
    const QByteArray text = manifest(claim);
    return crypto_sign_verify_detached(reinterpret_cast<const unsigned char *>(signature->constData()),
                                       reinterpret_cast<const unsigned char *>(text.constData()),
                                       static_cast<unsigned long long>(text.size()),
                                       reinterpret_cast<const unsigned char *>(publicKey.constData()))
        == 0;
}

QString PackageCheck::verify(const QString &path, const Claim &claim, const QByteArray &publicKey)
{
    if (publicKey.size() != keyBytes)
        return QStringLiteral("no update key");
    if (claim.app.isEmpty() || claim.build <= 0 || claim.size < 0 || !isPlainFileName(claim.file))
        return QStringLiteral("incomplete claim");
    static const QRegularExpression hex(QStringLiteral("^[0-9a-f]{64}$"));
    if (!hex.match(claim.sha256).hasMatch())
        return QStringLiteral("no digest");
    const QFileInfo info(path);
    if (!info.isFile())
        return QStringLiteral("no file");
    // An offer may leave the size out; the signature still names the size
    // the maker published, so the file's own length must be that one.
    Claim signed_ = claim;
    if (signed_.size == 0)
        signed_.size = info.size();
    if (!signatureHolds(signed_, publicKey))
        return QStringLiteral("signature does not hold");
    if (info.size() != signed_.size)
        return QStringLiteral("size differs");
    if (sha256File(path) != claim.sha256)
        return QStringLiteral("digest differs");
    return {};
}
