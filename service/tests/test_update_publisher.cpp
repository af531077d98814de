// Publishing a signed update: the offer it writes, the key it keeps, and the
// command line that runs it.

#include "update_publisher.h"
#include "utils/package_check.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <nlohmann/json.hpp>
#include <sodium.h>

#include <sys/stat.h>

namespace {

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

} // namespace

class TestUpdatePublisher : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(sodium_init() >= 0); }

    void publishSignsTheManifest()
    {
        QTemporaryDir dir;
        const QByteArray package = "PK\x03\x04 the package bytes";
        QVERIFY(writeAll(dir.filePath("in.zip"), package));
        UpdatePublisher publisher(dir.filePath("data"));
        QString offerPath;
        QCOMPARE(publisher.publish(dir.filePath("in.zip"), 491490, &offerPath), QString());
        QCOMPARE(offerPath, dir.filePath("data/published/offer.json"));

        const auto offer = nlohmann::ordered_json::parse(readAll(offerPath).toStdString());
        const auto &offered = offer.at("linux");
        QCOMPARE(offered.at("build").get<qint64>(), 491490);
        QCOMPARE(QString::fromStdString(offered.at("zip").get<std::string>()),
                 QString("/static/updates/kalvora-491490-linux.zip"));
        QCOMPARE(offered.at("size").get<qint64>(), package.size());
        QCOMPARE(readAll(dir.filePath("data/published/kalvora-491490-linux.zip")), package);

        unsigned char digest[crypto_hash_sha256_BYTES];
        crypto_hash_sha256(digest, reinterpret_cast<const unsigned char *>(package.constData()), package.size());
        const QString hex = QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(digest), sizeof digest).toHex());
        QCOMPARE(QString::fromStdString(offered.at("sha256").get<std::string>()), hex);

        QString error;
        const QByteArray pk = QByteArray::fromBase64(publisher.publicKey(&error).toLatin1());
        QCOMPARE(error, QString());
        QCOMPARE(pk.size(), crypto_sign_PUBLICKEYBYTES);
        const QByteArray sig = QByteArray::fromBase64(QByteArray::fromStdString(offered.at("sig").get<std::string>()));
        const QByteArray manifest
            = PackageCheck::manifest({"kalvora", 491490, "kalvora-491490-linux.zip", package.size(), hex, {}});
        QCOMPARE(manifest, QByteArray("ORVELA update v1\napp kalvora\nbuild 491490\nfile kalvora-491490-linux.zip\n"
                                      "size ")
                               + QByteArray::number(package.size()) + "\nsha256 " + hex.toLatin1() + "\n");
        QCOMPARE(crypto_sign_verify_detached(reinterpret_cast<const unsigned char *>(sig.constData()),
                                             reinterpret_cast<const unsigned char *>(manifest.constData()),
                                             manifest.size(), reinterpret_cast<const unsigned char *>(pk.constData())),
                 0);

        // The private key is the owner's alone and lies outside what is served.
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(dir.filePath("data/keys/update_ed25519.key")).constData(), &st), 0);
        QCOMPARE(int(st.st_mode & 0777), 0600);
        const QStringList published = QDir(dir.filePath("data/published")).entryList(QDir::Files);
        QCOMPARE(published, (QStringList{"kalvora-491490-linux.zip", "offer.json"}));

        // A later publish keeps the key and offers only the new package.
        QVERIFY(writeAll(dir.filePath("in2.zip"), package + "2"));
        QCOMPARE(publisher.publish(dir.filePath("in2.zip"), 491491), QString());
        QCOMPARE(UpdatePublisher(dir.filePath("data")).publicKey(&error), QString::fromLatin1(pk.toBase64()));
        QCOMPARE(QDir(dir.filePath("data/published")).entryList(QDir::Files),
                 (QStringList{"kalvora-491491-linux.zip", "offer.json"}));
    }

    void refusals()
    {
        QTemporaryDir dir;
        UpdatePublisher publisher(dir.filePath("data"));
        QVERIFY(!publisher.publish(dir.filePath("missing.zip"), 5).isEmpty());
        QVERIFY(writeAll(dir.filePath("in.zip"), "PK"));
        QVERIFY(!publisher.publish(dir.filePath("in.zip"), 0).isEmpty());
        QVERIFY(!QFileInfo::exists(dir.filePath("data/published/offer.json")));
        // A damaged key is reported, never replaced behind the user's back.
        QDir().mkpath(dir.filePath("data/keys"));
        QVERIFY(writeAll(dir.filePath("data/keys/update_ed25519.key"), "short"));
        QString error;
        QCOMPARE(publisher.publicKey(&error), QString());
        QVERIFY(error.contains("damaged"));
    }

    void commandLine()
    {
        QTemporaryDir dir;
        QVERIFY(writeAll(dir.filePath("in.zip"), "PK package"));
        QProcess publish;
        publish.start(REFSERVICE_BIN, {"--data", dir.filePath("data"), "--publish-update", dir.filePath("in.zip"),
                                       "--build", "491490"});
        QVERIFY(publish.waitForFinished(20000));
        QCOMPARE(publish.exitCode(), 0);
        QVERIFY(publish.readAllStandardOutput().startsWith("published build 491490"));
        QProcess key;
        key.start(REFSERVICE_BIN, {"--data", dir.filePath("data"), "--print-update-key"});
        QVERIFY(key.waitForFinished(20000));
        QCOMPARE(key.exitCode(), 0);
        QString error;
        QCOMPARE(QString::fromLatin1(key.readAllStandardOutput().trimmed()),
                 UpdatePublisher(dir.filePath("data")).publicKey(&error));
        QProcess bad;
        bad.start(REFSERVICE_BIN, {"--data", dir.filePath("data"), "--publish-update", dir.filePath("in.zip"),
                                   "--build", "x"});
        QVERIFY(bad.waitForFinished(20000));
        QCOMPARE(bad.exitCode(), 2);
    }
};

QTEST_GUILESS_MAIN(TestUpdatePublisher)
#include "test_update_publisher.moc"
