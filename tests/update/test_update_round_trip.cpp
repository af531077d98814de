// The update and the content packs end to end through the local reference
// service: a build published with its publish command is offered by the
// registry, downloaded, verified and installed on exit by the real shell
// script into a throw-away installation; a tampered package, a wrong size, a
// signature by another key and a rolled-back build are refused and nothing
// is copied. The content pack the service publishes is stored.

#include "link/nyro_app.h"
#include "link/nyro_content.h"
#include "link/nyro_registry.h"
#include "link/nyro_updates.h"
#include "outcome.h"
#include "storage/preferences.h"
#include "test_main.h"
#include "update_fixture.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <QCoro/QCoroFuture>

using testsupport::settle;
using Json = jsonread::Json;

namespace {

// Runs the service's command line; its standard output, or none on failure.
std::optional<QByteArray> refservice(const QStringList &args)
{
    QProcess p;
    // REFSERVICE_BIN is the reference service's command line. Any timeout over 30 s, crash or
    // non-zero exit code gives nullopt.
    p.start(REFSERVICE_BIN, args);
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return std::nullopt;
    return p.readAllStandardOutput();
}

} // namespace

class TestUpdateRoundTrip : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<QProcess> m_service;
    std::unique_ptr<Preferences> m_store;
    qint64 m_app = 0;
    QString m_origin;
    QByteArray m_zip;
    // The first argument of each process the updater starts; it stays empty whenever an update is
    // refused.
    QStringList m_started;

    // These paths contain a space and an apostrophe, so the service and the shell script get paths
    // that need quoting.
    QString data() const { return m_dir->filePath("service data"); }
    QString dest() const { return m_dir->filePath("it's installed"); }
    QString folder() const { return m_dir->filePath("tmp/nyro_updates"); }

    // Asks for port 0, so the system picks a free port. The real port is read from the first
    // output line; no line within 20 s, or a line that does not match, makes this return false.
    bool startService()
    {
        m_service = std::make_unique<QProcess>();
        m_service->start(REFSERVICE_BIN, {"--port", "0", "--data", data()});
        if (!m_service->waitForReadyRead(20000))
            return false;
        const auto match = QRegularExpression("listening on 127\\.0\\.0\\.1:(\\d+)")
                               .match(QString::fromLatin1(m_service->readLine()));
        if (!match.hasMatch())
            return false;
        m_origin = "http://127.0.0.1:" + match.captured(1);
        return true;
    }

    std::unique_ptr<NyroUpdates> updates(NyroRegistry *registry, const QByteArray &key)
    {
        NyroUpdates::Setup setup;
        setup.origin = m_origin;
        setup.store = m_store.get();
        setup.folder = folder();
        setup.key = key;
        setup.target = {dest() + "/app.sh", dest(), m_app};
        setup.start = [this](const QString &program, const QStringList &args) {
            m_started << args.value(0);
            return QProcess::startDetached(program, args);
        };
        setup.exit = [] {};
        // The registry is asked for the app's own entry, which is turned into an offer measured
        // against nyroAppBuild; without an entry there is no offer.
        setup.offers = [registry](bool force) -> QCoro::Task<std::optional<NyroUpdate>> {
            co_await registry->ensure();
            co_await registry->refresh(force);
            const auto app = registry->appById(nyroSelfId);
            co_return app ? nyroOffer(*app, nyroAppBuild) : std::nullopt;
        };
        return std::make_unique<NyroUpdates>(std::move(setup));
    }

    QByteArray publishedKey()
    {
        const auto out = refservice({"--data", data(), "--print-update-key"});
        // The service prints the public key as text; a failed run gives an empty key, which fails
        // the 32-byte check.
        return out ? PackageCheck::decodeKey(QString::fromLatin1(out->trimmed())) : QByteArray();
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The package carries version 491490, and init() installs 491489, so a copied update is
        // visible in version.txt.
        m_zip = updatetest::makeZip({{"version.txt", "491490"}, {"share/notes.txt", "new"}});
        QVERIFY(!m_zip.isEmpty());
    }
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_store = std::make_unique<Preferences>(m_dir->filePath("prefs.sqlite"));
        QVERIFY(updatetest::writeAll(dest() + "/version.txt", "491489"));
        QVERIFY(updatetest::writeAll(dest() + "/app.sh", "#!/bin/sh\n"));
        // This process sleeps for one second and then ends on its own, so an install script
        // waiting for it can proceed.
        m_app = updatetest::standIn();
        QVERIFY(m_app > 0);
        m_started.clear();
    }
    void cleanup()
    {
        if (m_service) {
            // Stops the service started by each test so the next test can start a new one.
            m_service->terminate();
            m_service->waitForFinished(5000);
            m_service.reset();
        }
        // The stand-in ends by itself within a second.
        m_store->shutdown();
        m_store.reset();
    }

    void publishedBuildIsInstalledOnExit()
    {
        QVERIFY(updatetest::writeAll(m_dir->filePath("in.zip"), m_zip));
        QVERIFY(refservice({"--data", data(), "--publish-update", m_dir->filePath("in.zip"), "--build", "491490"}));
        const QByteArray key = publishedKey();
        QCOMPARE(key.size(), 32);
        QVERIFY(startService());

        NyroRegistry registry(m_origin, m_store.get());
        auto u = updates(&registry, key);
        QVERIFY(settle(u->runCheck()).ok());
        QCOMPARE(u->offeredBuild(), 491490);
        QVERIFY(u->ready());
        // The package is stored as kalvora-<build>-linux.zip in the update folder, byte for byte
        // as published.
        QCOMPARE(updatetest::readAll(folder() + "/kalvora-491490-linux.zip"), m_zip);
        QVERIFY(u->installOnExit());
        // The script copies the files in whatever order the folder lists them
        // and removes the package only once everything is copied.
        QTRY_VERIFY_WITH_TIMEOUT(!QFileInfo::exists(folder() + "/kalvora-491490-linux.zip"), 20000);
        QCOMPARE(updatetest::readAll(dest() + "/version.txt"), QByteArray("491490"));
        QCOMPARE(updatetest::readAll(dest() + "/share/notes.txt"), QByteArray("new"));
        // After a successful install, the script's log file is removed as well.
        QVERIFY(!QFileInfo::exists(folder() + "/kalvora-491490-linux.zip.log"));
    }

    void refusedThroughTheService_data() { updatetest::refusalRows(); }
    void refusedThroughTheService()
    {
        QFETCH(QString, kind);
        QVERIFY(updatetest::writeAll(m_dir->filePath("in.zip"), m_zip));
        // The rollback and relabel rows publish the older build 491488. Relabel then rewrites the
        // offer so it claims 491490, while the signed claim still names 491488.
        const QString build = kind == "rollback" || kind == "relabel" ? "491488" : "491490";
        QVERIFY(refservice({"--data", data(), "--publish-update", m_dir->filePath("in.zip"), "--build", build}));
        QByteArray key = publishedKey();
        const QString published = data() + "/published/kalvora-" + build + "-linux.zip";
        const QString offerPath = data() + "/published/offer.json";
        Json offer = jsonread::parse(updatetest::readAll(offerPath));
        if (kind == "tamper") {
            QByteArray bytes = updatetest::readAll(published);
            // Flips one bit of the middle byte of the published zip after signing, so its hash no
            // longer matches what was signed.
            bytes[bytes.size() / 2] = char(bytes[bytes.size() / 2] ^ 0x20);
            QVERIFY(updatetest::writeAll(published, bytes));
        } else if (kind == "size") {
            offer["linux"]["size"] = jsonread::whole(offer["linux"], "size") + 1;
        } else if (kind == "key") {
            // A new key pair made for this run, so the real signature cannot verify against it.
            key = updatetest::KeyPair::make().publicKey;
        } else if (kind == "relabel") {
            offer["linux"]["build"] = 491490;
        }
        QVERIFY(updatetest::writeAll(offerPath, jsonread::dump(offer)));
        QVERIFY(startService());

        NyroRegistry registry(m_origin, m_store.get());
        auto u = updates(&registry, key);
        QVERIFY(settle(u->runCheck()).ok());
        // A rollback is not offered at all (0). The other kinds are offered as 491490 but must
        // never become ready.
        QCOMPARE(u->offeredBuild(), kind == "rollback" ? 0 : 491490);
        QVERIFY(!u->ready());
        QVERIFY(!u->installOnExit());
        QVERIFY(!*settle(u->runUpdate()).value);
        QCOMPARE(m_started, QStringList{});
        // A refused package leaves no file behind in the update folder.
        QCOMPARE(QDir(folder()).entryList(QDir::Files), QStringList{});
        // Gives any wrongly started install a moment to act before the installation is checked.
        QTest::qWait(200);
        QCOMPARE(updatetest::readAll(dest() + "/version.txt"), QByteArray("491489"));
        QVERIFY(!QFileInfo::exists(dest() + "/share"));
    }

    void publishedContentIsStored()
    {
        QVERIFY(startService());
        const QString dir = m_dir->filePath("support/nyro_content");
        NyroContent content(NyroContent::Setup{m_origin, m_store.get(), dir, nyroAppBuild});
        const auto out = settle(content.refresh());
        QVERIFY(out.ok());
        // The refresh reports how many items were stored, and at least one is expected.
        QVERIFY(*out.value >= 1);
        const QByteArray notes = content.read(NyroUpdates::notesKey);
        // The stored notes must hold text containing "forecast" for a move from nyroAppBuild to
        // the next build in English.
        QVERIFY(NyroUpdates::whatsNewFrom(notes, nyroAppBuild, nyroAppBuild + 1, "en").contains("forecast"));
        QCOMPARE(content.version(), 1);
    }
};

KALVORA_TEST_MAIN(TestUpdateRoundTrip)
#include "test_update_round_trip.moc"
