// The self-update as a whole against the scripted fake service: the check
// that downloads and arms the exit hook, the installation on exit by the real
// shell script into a throw-away installation, the pending package at the
// next start, the Update button, and every package that must be refused.

#include "fake_service.h"
#include "link/nyro_apps_badge.h"
#include "link/nyro_updates.h"
#include "outcome.h"
#include "storage/preferences.h"
#include "test_main.h"
#include "update_fixture.h"

#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using testsupport::FakeReply;
using testsupport::FakeService;
using testsupport::settle;
using Json = jsonread::Json;
using namespace std::chrono_literals;

namespace {

// The file name under which the package is stored locally, matching the last segment of kPath.
const QString kFile = "kalvora-491490-linux.zip";
// The path the fake service serves the package on, given as the offer's zip.
const QByteArray kPath = "/static/updates/kalvora-491490-linux.zip";

} // namespace

class TestNyroUpdates : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<FakeService> m_fake;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<Preferences> m_store;
    updatetest::KeyPair m_maker;
    QByteArray m_zip;
    // The offer the offers callback turns into an update; empty means the registry offers nothing.
    std::optional<Json> m_offer;
    // Counts calls of the exit hook, that is requests for the application to quit.
    int m_exits = 0;
    QList<bool> m_forced; // each offer asked for: fetched afresh or not
    // The first argument of each start, the script path handed to /bin/sh.
    QStringList m_started;
    qint64 m_app = 0; // stands in for the running application

    QString dest() const { return m_dir->filePath("install dir"); }
    QString folder() const { return m_dir->filePath("tmp/nyro_updates"); }

    // Wires NyroUpdates to the fakes; an explicit empty key array means no update key, while no
    // argument uses the maker's public key.
    std::unique_ptr<NyroUpdates> updates(std::optional<QByteArray> key = std::nullopt)
    {
        NyroUpdates::Setup setup;
        setup.origin = m_fake->origin();
        setup.store = m_store.get();
        setup.folder = folder();
        setup.key = key.value_or(m_maker.publicKey);
        setup.target = {dest() + "/app.sh", dest(), m_app};
        // Records the script path and really launches it detached, so the real shell script
        // installs into the temporary folder.
        setup.start = [this](const QString &program, const QStringList &args) {
            m_started << args.value(0);
            return QProcess::startDetached(program, args);
        };
        setup.exit = [this] { ++m_exits; };
        // Records whether each ask was forced to fetch afresh, then returns the parsed offer
        // against the current build.
        setup.offers = [this](bool force) -> QCoro::Task<std::optional<NyroUpdate>> {
            m_forced << force;
            if (!m_offer)
                co_return std::nullopt;
            co_return nyroOfferFrom("kalvora", "Family Kalvora", "🌟", *m_offer, nyroAppBuild);
        };
        // Short limits and a 10 ms pending delay keep the tests fast.
        setup.limits = {1000ms, 1000ms};
        setup.pendingDelayMs = 10;
        return std::make_unique<NyroUpdates>(std::move(setup));
    }

    // Publishes `package` signed by `key` as `build`, offered as
    // `offerBuild` with `offerSize` (defaults: the real ones).
    void publish(const QByteArray &served, const updatetest::KeyPair &key, qint64 build,
                 std::optional<qint64> offerBuild = std::nullopt, std::optional<qint64> offerSize = std::nullopt)
    {
        // The claim is always made over the real zip, so serving other bytes makes the download
        // mismatch what was signed; offerBuild and offerSize change only the offer, not the signed
        // claim.
        auto s = updatetest::sign(key, m_zip, build, kFile, QString::fromLatin1(kPath));
        if (offerBuild)
            s.offer["build"] = *offerBuild;
        if (offerSize)
            s.offer["size"] = *offerSize;
        m_offer = s.offer;
        m_fake->route("GET", kPath, FakeReply::raw(200, served, "application/zip"));
    }

    QString readyRecord()
    {
        // settle waits for the store's result; an absent or empty record reads as an empty string.
        return settle(m_store->getString(NyroUpdates::readyKey)).value.value_or(std::nullopt).value_or(QString());
    }
    qint64 tried() { return settle(m_store->getInt(NyroUpdates::triedKey)).value.value_or(std::nullopt).value_or(0); }

    // The installation before any update.
    void installOld()
    {
        // version.txt holds the old build so each test can tell whether the package's version.txt
        // was copied.
        QVERIFY(updatetest::writeAll(dest() + "/version.txt", "491489"));
        QVERIFY(updatetest::writeAll(dest() + "/app.sh", "#!/bin/sh\necho started >\"$(dirname \"$0\")/restarted\"\n"));
        QFile::setPermissions(dest() + "/app.sh", QFile::permissions(dest() + "/app.sh") | QFile::ExeOwner);
    }
    void waitForScript()
    {
        // Done when the package is gone, which happens on success, or when its log exists, which
        // happens on failure.
        QTRY_VERIFY_WITH_TIMEOUT(!QFileInfo::exists(folder() + "/" + kFile) || QFileInfo::exists(folder() + "/" + kFile + ".log"),
                                 20000);
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_maker = updatetest::KeyPair::make();
        // The package holds a newer version.txt and a file absent from the old installation.
        m_zip = updatetest::makeZip({{"version.txt", "491490"}, {"lib/new.so", "ELF"}});
        QVERIFY(!m_zip.isEmpty());
    }
    void init()
    {
        m_fake = std::make_unique<FakeService>();
        QVERIFY(m_fake->listen());
        m_dir = std::make_unique<QTemporaryDir>();
        m_store = std::make_unique<Preferences>(m_dir->filePath("prefs.sqlite"));
        m_offer.reset();
        m_exits = 0;
        m_forced.clear();
        m_started.clear();
        m_app = updatetest::standIn();
        QVERIFY(m_app > 0);
        installOld();
    }
    void cleanup()
    {
        // The stand-in ends by itself within a second.
        m_store->shutdown();
        m_store.reset();
    }

    void newerBuildIsDownloadedAndInstalledOnExit()
    {
        publish(m_zip, m_maker, 491490);
        auto u = updates();
        QVERIFY(settle(u->runCheck()).ok());
        QCOMPARE(u->count(), 1);
        QCOMPARE(u->offeredBuild(), 491490);
        QVERIFY(u->ready());
        QVERIFY(u->exitHookArmed());
        QCOMPARE(u->snack(), NyroUpdates::Snack::Downloaded);
        const Json record = jsonread::parse(readyRecord().toUtf8());
        // The stored record must list build as its first key.
        QCOMPARE(QString::fromStdString(record.begin().key()), QString("build"));
        QCOMPARE(jsonread::whole(record, "build"), 491490);
        QCOMPARE(jsonread::text(record, "path"), QDir(folder()).absoluteFilePath(kFile));
        // Nothing is installed while the application runs.
        QCOMPARE(m_started, QStringList{});
        QCOMPARE(updatetest::readAll(dest() + "/version.txt"), QByteArray("491489"));

        // installOnExit starts the script and disarms the hook, so a second exit would start
        // nothing.
        QVERIFY(u->installOnExit());
        QCOMPARE(m_started, QStringList{folder() + "/kalvora_apply.sh"});
        QVERIFY(!u->exitHookArmed());
        // The package goes only once every file is copied, in whatever order.
        QTRY_VERIFY_WITH_TIMEOUT(!QFileInfo::exists(folder() + "/" + kFile), 20000);
        QCOMPARE(updatetest::readAll(dest() + "/version.txt"), QByteArray("491490"));
        QCOMPARE(updatetest::readAll(dest() + "/lib/new.so"), QByteArray("ELF"));
        QCOMPARE(tried(), 491490);
        // Installing on exit does not call the exit hook, and with no restart the program is not
        // started again.
        QCOMPARE(m_exits, 0);
        QTest::qWait(300);
        QVERIFY(!QFileInfo::exists(dest() + "/restarted"));
    }

    void refusedPackagesInstallNothing_data() { updatetest::refusalRows(); }
    void refusedPackagesInstallNothing()
    {
        QFETCH(QString, kind);
        QByteArray tampered = m_zip;
        // XOR with 0x55 always changes the middle byte while keeping the size.
        tampered[tampered.size() / 2] = char(tampered[tampered.size() / 2] ^ 0x55);
        if (kind == "tamper")
            publish(tampered, m_maker, 491490);
        else if (kind == "size")
            publish(m_zip, m_maker, 491490, std::nullopt, m_zip.size() + 7);
        else if (kind == "key")
            publish(m_zip, updatetest::KeyPair::make(), 491490);
        else if (kind == "rollback")
            publish(m_zip, m_maker, 491488);
        else
            publish(m_zip, m_maker, 491488, 491490);
        auto u = updates();
        QVERIFY(settle(u->runCheck()).ok());
        // A signed and offered 491488 is older than the current build, so no offer is seen at all.
        QCOMPARE(u->offeredBuild(), kind == "rollback" ? 0 : 491490);
        QVERIFY(!u->ready());
        QVERIFY(!u->exitHookArmed());
        QCOMPARE(readyRecord(), QString());
        QVERIFY(!u->installOnExit());
        QCOMPARE(u->snack(), NyroUpdates::Snack::None);
        // The refused download left nothing behind, and nothing was copied.
        QCOMPARE(QDir(folder()).entryList(QDir::Files), QStringList{});
        QCOMPARE(m_started, QStringList{});
        QCOMPARE(updatetest::readAll(dest() + "/version.txt"), QByteArray("491489"));
        QVERIFY(!QFileInfo::exists(dest() + "/lib"));
        // The button refuses the same way and says so.
        if (kind != "rollback") {
            // The Update button resolves false, shows the failure and neither asks to exit nor
            // starts a script.
            QVERIFY(!*settle(u->runUpdate()).value);
            QCOMPARE(u->snack(), NyroUpdates::Snack::Failed);
            QCOMPARE(m_exits, 0);
            QCOMPARE(m_started, QStringList{});
        }
    }

    void pendingPackageAtStart_data()
    {
        QTest::addColumn<qint64>("build");
        QTest::addColumn<bool>("file");
        QTest::addColumn<qint64>("triedBefore");
        QTest::addColumn<bool>("tamper");
        QTest::addColumn<bool>("installs");
        QTest::addColumn<bool>("recordKept");
        QTest::newRow("newer and present: installs with restart") << qint64(491490) << true << qint64(0) << false
                                                                 << true << true;
        // A build already tried is kept on record but not installed again.
        QTest::newRow("already tried: left in place") << qint64(491490) << true << qint64(491490) << false << false
                                                      << true;
        QTest::newRow("not newer: removed") << qint64(491489) << true << qint64(0) << false << false << false;
        QTest::newRow("file missing: removed") << qint64(491490) << false << qint64(0) << false << false << false;
        QTest::newRow("changed while waiting: refused and removed")
            << qint64(491490) << true << qint64(0) << true << false << false;
    }
    void pendingPackageAtStart()
    {
        QFETCH(qint64, build);
        QFETCH(bool, file);
        QFETCH(qint64, triedBefore);
        QFETCH(bool, tamper);
        QFETCH(bool, installs);
        QFETCH(bool, recordKept);
        // The pending package sits where a finished download would have put it.
        const QString path = folder() + "/" + kFile;
        if (file)
            QVERIFY(updatetest::writeAll(path, m_zip));
        // The last byte is replaced, keeping the size so only the digest can catch it.
        if (tamper)
            QVERIFY(updatetest::writeAll(path, m_zip.left(m_zip.size() - 1) + "!"));
        // The record's digest and signature come from the real zip and the row's build.
        const auto s = updatetest::sign(m_maker, m_zip, build, kFile, QString::fromLatin1(kPath));
        Json record = Json::object();
        record["build"] = build;
        record["path"] = jsonread::utf8(path);
        record["size"] = m_zip.size();
        record["sha256"] = jsonread::utf8(s.claim.sha256);
        record["sig"] = jsonread::utf8(s.claim.signature);
        QVERIFY(*settle(m_store->setString(NyroUpdates::readyKey, QString::fromUtf8(jsonread::dump(record)))).value);
        if (triedBefore)
            QVERIFY(*settle(m_store->setInt(NyroUpdates::triedKey, triedBefore)).value);

        auto u = updates();
        // pending() resolves true only when it starts the install, which also calls the exit hook
        // once.
        QCOMPARE(*settle(u->pending()).value, installs);
        QCOMPARE(m_exits, installs ? 1 : 0);
        QCOMPARE(m_started.size(), installs ? 1 : 0);
        // The record stays when installing or when that build was already tried; it is removed
        // when the build is not newer, the file is missing or the file changed.
        QCOMPARE(!readyRecord().isEmpty(), recordKept);
        if (installs) {
            QCOMPARE(u->snack(), NyroUpdates::Snack::Updating);
            QTRY_COMPARE_WITH_TIMEOUT(updatetest::readAll(dest() + "/version.txt"), QByteArray("491490"), 20000);
            QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(dest() + "/restarted"), 10000);
            // The tried key now holds the installed build, so a later start finding the same
            // record leaves it in place.
            QCOMPARE(tried(), build);
        } else {
            QTest::qWait(200);
            QCOMPARE(updatetest::readAll(dest() + "/version.txt"), QByteArray("491489"));
        }
        if (tamper)
            QVERIFY(!QFileInfo::exists(path));
    }

    void updateButtonShowsProgressThenRestarts()
    {
        publish(m_zip, m_maker, 491490);
        auto u = updates();
        // The offer is known from the check; no download there this time.
        m_fake->route("GET", kPath, FakeReply::of(FakeReply::Mode::Drop));
        QVERIFY(settle(u->runCheck()).ok());
        QVERIFY(!u->ready());
        QCOMPARE(u->offeredBuild(), 491490);

        FakeReply slow = FakeReply::raw(200, m_zip, "application/zip");
        // A 150 ms delay spreads the download over time so the changed signal reports progress
        // while it runs.
        m_fake->route("GET", kPath, slow.delayed(150));
        QList<double> seen;
        QList<bool> dialog;
        // Records downloading on every change, and progress only when it is not negative.
        connect(u.get(), &NyroUpdates::changed, this, [&] {
            dialog << u->downloading();
            if (u->progress() >= 0)
                seen << u->progress();
        });
        const auto out = settle(u->runUpdate());
        QVERIFY(*out.value);
        QVERIFY(dialog.contains(true));
        QVERIFY(!u->downloading());
        QVERIFY(!seen.isEmpty());
        // The last progress is 1.0; then the exit hook runs once and the script installs and
        // restarts.
        QCOMPARE(seen.last(), 1.0);
        QCOMPARE(m_exits, 1);
        QTRY_COMPARE_WITH_TIMEOUT(updatetest::readAll(dest() + "/version.txt"), QByteArray("491490"), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(dest() + "/restarted"), 10000);
    }

    void checkRunsOncePerRun()
    {
        publish(m_zip, m_maker, 491490);
        auto u = updates();
        QVERIFY(settle(u->runCheck()).ok());
        QVERIFY(settle(u->runCheck()).ok());
        // Two checks in one run fetch the package once.
        QCOMPARE(m_fake->countTo(kPath), 1);
    }

    // The apps button's badge: its first frame starts the check that
    // downloads; the apps page's check asks the registry afresh, shows the
    // offer and downloads nothing.
    void badgeFollowsTheChecks()
    {
        QObject parent;
        NyroAppsBadge badge(&parent);
        auto u = updates();
        u->attach(badge);
        QCOMPARE(badge.count(), 0);

        publish(m_zip, m_maker, 491490);
        QList<bool> checking;
        connect(&badge, &NyroAppsBadge::checkingChanged, this, [&] { checking << badge.checking(); });
        // checkNow forces a fresh ask of the registry and updates the count, but downloads
        // nothing.
        badge.checkNow();
        QTRY_COMPARE(checking, (QList<bool>{true, false}));
        QCOMPARE(m_forced, QList<bool>{true});
        QCOMPARE(badge.count(), 1);
        QCOMPARE(u->offeredBuild(), 491490);
        QCOMPARE(m_fake->countTo(kPath), 0);
        QVERIFY(!u->ready());

        // Showing the button runs an unforced check that downloads and readies the package.
        badge.buttonShown();
        QTRY_VERIFY(u->ready());
        QCOMPARE(m_forced, (QList<bool>{true, false}));
        QCOMPARE(m_fake->countTo(kPath), 1);
        // Once per run, however many buttons are shown.
        badge.buttonShown();
        QTest::qWait(50);
        QCOMPARE(m_forced.size(), 2);

        // The offer withdrawn: the page's next check clears the badge.
        m_offer.reset();
        // With the offer withdrawn, the forced check clears the count and ends its checking state.
        badge.checkNow();
        QTRY_COMPARE(badge.count(), 0);
        QVERIFY(!badge.checking());
    }

    void withoutKeyNothingIsDownloaded()
    {
        publish(m_zip, m_maker, 491490);
        // An empty key means no package can be verified, so nothing is downloaded though the offer
        // is still shown.
        auto u = updates(QByteArray());
        QVERIFY(settle(u->runCheck()).ok());
        QCOMPARE(u->offeredBuild(), 491490);
        QVERIFY(!u->ready());
        QCOMPARE(m_fake->countTo(kPath), 0);
    }
};

// KALVORA_TEST_MAIN supplies main for this test class.
KALVORA_TEST_MAIN(TestNyroUpdates)
#include "test_nyro_updates.moc"
