// Downloading an update package: sizes, the ".part" file, the time limits,
// verification before the package takes its name, and the clean-up of the
// update folder.

#include "fake_service.h"
#include "outcome.h"
#include "test_main.h"
#include "update_fixture.h"
#include "utils/package_download.h"

#include <QTemporaryDir>
#include <QTest>

using testsupport::FakeReply;
using testsupport::FakeService;
using testsupport::settle;
using Mode = FakeReply::Mode;
using namespace std::chrono_literals;


namespace {

const QByteArray kBody = QByteArray("PK-package-bytes-").repeated(40);

// How a fetch ended: the file's bytes, or "error: why".
struct End {
    // True only when the fetch produced a file path; "why" then stays empty, and "bytes" holds
    // that file's contents as read back from disk.
    bool ok = false;
    // Holds Failed::why() when the fetch threw PackageDownload::Failed, or "other" for any other
    // exception.
    QString why;
    QByteArray bytes;
};

} // namespace

class TestPackageDownload : public QObject {
    Q_OBJECT

private:
    // Filled by init() before each test, so every data row gets a new fake server.
    std::unique_ptr<FakeService> m_fake;
    std::unique_ptr<QTemporaryDir> m_dir;
    // The file name of each verify call, in call order, so a test can tell whether the kept
    // package or the ".part" file was checked last.
    QStringList m_verified;

    // Builds a job that downloads into "nyro_updates" inside the test's temporary folder, with
    // "kalvora-" as the clean-up prefix.
    PackageDownload::Job job(qint64 size, const QString &name = QStringLiteral("kalvora-2.zip"))
    {
        PackageDownload::Job j;
        j.url = QUrl(m_fake->origin() + "/pkg.zip");
        j.folder = m_dir->filePath("nyro_updates");
        j.name = name;
        j.size = size;
        j.cleanPrefix = "kalvora-";
        // Accepts any file whose first bytes are "PK" and refuses the rest with "not ours". kBody
        // passes this check; "XX not a package" does not.
        j.verify = [this](const QString &path) {
            m_verified << QFileInfo(path).fileName();
            return updatetest::readAll(path).startsWith("PK") ? QString() : QStringLiteral("not ours");
        };
        // Against these 400 ms limits, timeLimits expects "no answer in time" and "stalled", while
        // a 60 ms trickle still succeeds.
        j.limits = {400ms, 400ms};
        return j;
    }

    // Waits for the fetch to finish, then turns its outcome into an End. An outcome with neither a
    // value nor an error leaves ok false and why empty.
    End run(PackageDownload::Job j)
    {
        const auto out = settle(PackageDownload::fetch(std::move(j)));
        End end;
        if (out.value) {
            end.ok = true;
            end.bytes = updatetest::readAll(*out.value);
        } else if (out.error) {
            try {
                // The error arrives as an exception pointer, so rethrowing it is the only way to
                // match its type against Failed.
                std::rethrow_exception(out.error);
            } catch (const PackageDownload::Failed &f) {
                end.why = f.why();
            } catch (...) {
                end.why = "other";
            }
        }
        return end;
    }

    QString folder() const { return m_dir->filePath("nyro_updates"); }
    // Lists only regular files, sorted by name, so the comparisons do not depend on disk order and
    // subfolders never show up.
    QStringList files() const { return QDir(folder()).entryList(QDir::Files, QDir::Name); }

private Q_SLOTS:
    void init()
    {
        m_fake = std::make_unique<FakeService>();
        QVERIFY(m_fake->listen());
        // A new temporary folder per test, so a package kept by one row is never seen by the next.
        m_dir = std::make_unique<QTemporaryDir>();
        m_verified.clear();
    }

    void sizes_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<FakeReply>("reply");
        QTest::addColumn<bool>("ok");
        QTest::newRow("exact size") << qint64(kBody.size()) << FakeReply::raw(200, kBody, "application/zip") << true;
        QTest::newRow("size 0 accepts any length")
            << qint64(0) << FakeReply::raw(200, kBody, "application/zip") << true;
        QTest::newRow("size 0 without a length header") << qint64(0) << [] {
            auto r = FakeReply::raw(200, kBody, "application/zip");
            r.contentLength = FakeReply::noLength;
            return r;
        }() << true;
        // With kBody at 680 bytes, an offered size of 681 must fail even though the body arrives
        // in full.
        QTest::newRow("shorter than offered")
            << qint64(kBody.size() + 1) << FakeReply::raw(200, kBody, "application/zip") << false;
        QTest::newRow("longer than offered")
            << qint64(kBody.size() - 1) << FakeReply::raw(200, kBody, "application/zip") << false;
        // The body starts with "PK" and would pass verify, so the failure here must come from the
        // status code alone.
        QTest::newRow("status 404") << qint64(0) << FakeReply::raw(404, "PK nope", "text/plain") << false;
        QTest::newRow("cut short") << qint64(0) << FakeReply::of(Mode::CutShort, 200, kBody) << false;
        QTest::newRow("fails verification")
            << qint64(0) << FakeReply::raw(200, "XX not a package", "application/zip") << false;
    }
    void sizes()
    {
        QFETCH(qint64, size);
        QFETCH(FakeReply, reply);
        QFETCH(bool, ok);
        m_fake->route("GET", "/pkg.zip", reply);
        const End end = run(job(size));
        QCOMPARE(end.ok, ok);
        if (ok)
            QCOMPARE(end.bytes, kBody);
        // Only a verified package keeps the name; nothing half-written stays.
        QCOMPARE(files(), ok ? QStringList{"kalvora-2.zip"} : QStringList{});
    }

    void keptPackageIsReusedOnlyWhenItsLengthMatches_data()
    {
        QTest::addColumn<QByteArray>("kept");
        QTest::addColumn<qint64>("size");
        QTest::addColumn<int>("requests");
        QTest::newRow("matching length, no request") << kBody << qint64(kBody.size()) << 0;
        QTest::newRow("size 0 takes the kept file") << QByteArray("PK old") << qint64(0) << 0;
        // The kept file is 10 bytes long while 680 are offered, so it is replaced by a fresh
        // download.
        QTest::newRow("length differs: downloaded again")
            << kBody.left(10) << qint64(kBody.size()) << 1;
        QTest::newRow("kept file fails verification: downloaded again")
            << QByteArray("XX").leftJustified(kBody.size(), 'x') << qint64(kBody.size()) << 1;
    }
    void keptPackageIsReusedOnlyWhenItsLengthMatches()
    {
        QFETCH(QByteArray, kept);
        QFETCH(qint64, size);
        QFETCH(int, requests);
        // writeAll creates the update folder first, so the kept package exists before fetch runs.
        QVERIFY(updatetest::writeAll(folder() + "/kalvora-2.zip", kept));
        m_fake->route("GET", "/pkg.zip", FakeReply::raw(200, kBody, "application/zip"));
        const End end = run(job(size));
        QVERIFY2(end.ok, qPrintable(end.why));
        // countTo counts the requests the fake server received for the path, so 0 means the kept
        // file was used without any network access.
        QCOMPARE(m_fake->countTo("/pkg.zip"), requests);
        QCOMPARE(end.bytes, requests ? kBody : kept);
        // A kept file is verified before it is used; a new one before it
        // takes the package's name.
        QCOMPARE(m_verified.last(), requests ? QString("kalvora-2.zip.part") : QString("kalvora-2.zip"));
    }

    void cleanUpLeavesScriptsAndOtherFiles()
    {
        // The clean-up prefix "kalvora-" is followed by old zips, a ".part" file and a ".log"
        // file, which are expected to go. The ".ps1" and ".sh" files, "other-1.zip" and the folder
        // "kalvora-folder" are expected to stay.
        const QStringList before = {"kalvora-1.zip",  "kalvora-2.zip.part", "kalvora-1.zip.log",
                                    "kalvora_apply.ps1", "kalvora_apply.sh", "kalvora-x.ps1",
                                    "other-1.zip"};
        for (const QString &name : before)
            QVERIFY(updatetest::writeAll(folder() + "/" + name, "old"));
        QVERIFY(QDir().mkpath(folder() + "/kalvora-folder"));
        m_fake->route("GET", "/pkg.zip", FakeReply::raw(200, kBody, "application/zip"));
        QVERIFY(run(job(kBody.size())).ok);
        // "kalvora-x.ps1" shares the prefix yet stays, so scripts survive the clean-up even when
        // their names match the prefix.
        QCOMPARE(files(), (QStringList{"kalvora-2.zip", "kalvora-x.ps1", "kalvora_apply.ps1", "kalvora_apply.sh",
                                       "other-1.zip"}));
        QVERIFY(QFileInfo(folder() + "/kalvora-folder").isDir());
    }

    void partFileIsRemovedWhenTheDownloadFails()
    {
        // The body stops partway, so the idle limit ends the fetch while a partial ".part" file
        // exists; that file must be deleted too.
        m_fake->route("GET", "/pkg.zip", FakeReply::of(Mode::StallMidBody, 200, kBody));
        const End end = run(job(kBody.size()));
        QVERIFY(!end.ok);
        QCOMPARE(files(), QStringList{});
    }

    void timeLimits_data()
    {
        QTest::addColumn<FakeReply>("reply");
        QTest::addColumn<QString>("why");
        QTest::newRow("no answer begins") << FakeReply::of(Mode::Silent) << "no answer in time";
        QTest::newRow("stalls mid-body") << FakeReply::of(Mode::StallMidBody, 200, kBody) << "stalled";
    }
    void timeLimits()
    {
        QFETCH(FakeReply, reply);
        QFETCH(QString, why);
        m_fake->route("GET", "/pkg.zip", reply);
        // Size 0 skips the length check, so only the time limits can produce the failure reason.
        const End end = run(job(0));
        QVERIFY(!end.ok);
        QCOMPARE(end.why, why);
    }

    void slowButSteadyDownloadIsNotCutOff()
    {
        // Each byte comes well within the idle limit; the whole takes longer
        // than the limit, which is no total limit.
        FakeReply trickle = FakeReply::of(Mode::Trickle, 200, "PK0123456789");
        // Twelve bytes at 60 ms each take about 720 ms, which is longer than 400 ms, while every
        // single gap stays well under 400 ms.
        trickle.intervalMs = 60;
        m_fake->route("GET", "/pkg.zip", trickle);
        // 12 is the exact length of "PK0123456789", so the length check passes as well.
        const End end = run(job(12));
        QVERIFY2(end.ok, qPrintable(end.why));
        QCOMPARE(end.bytes, QByteArray("PK0123456789"));
    }

    void progressIsReported()
    {
        m_fake->route("GET", "/pkg.zip", FakeReply::raw(200, kBody, "application/zip"));
        QList<double> seen;
        auto j = job(kBody.size());
        // Captures "seen" by reference; this is sound because run() returns only after the fetch
        // has settled.
        j.progress = [&seen](double f) { seen << f; };
        QVERIFY(run(std::move(j)).ok);
        QVERIFY(!seen.isEmpty());
        // With the size known, the last report must be exactly 1.0, and all reports must be in
        // non-decreasing order.
        QCOMPARE(seen.last(), 1.0);
        QVERIFY(std::is_sorted(seen.cbegin(), seen.cend()));
    }

    void nameMustBePlain_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("parent") << "..";
        QTest::newRow("slash") << "a/kalvora-2.zip";
        QTest::newRow("dot file") << ".kalvora";
        QTest::newRow("empty") << "";
    }
    void nameMustBePlain()
    {
        QFETCH(QString, name);
        m_fake->route("GET", "/pkg.zip", FakeReply::raw(200, kBody, "application/zip"));
        QVERIFY(!run(job(0, name)).ok);
        // Every bad name is refused before any request is sent.
        QCOMPARE(m_fake->countTo("/pkg.zip"), 0);
    }
};

KALVORA_TEST_MAIN(TestPackageDownload)
#include "test_package_download.moc"
