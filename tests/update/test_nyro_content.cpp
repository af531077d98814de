// Content packs: which files are taken, the checks on each body, the
// ".part" file and the stored versions, one run per process, and keys that
// try to leave the content folder.

#include "fake_service.h"
#include "link/nyro_content.h"
#include "outcome.h"
#include "storage/preferences.h"
#include "test_main.h"
#include "update_fixture.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using testsupport::FakeReply;
using testsupport::FakeService;
using testsupport::settle;
using Json = jsonread::Json;
using namespace std::chrono_literals;


namespace {

// The build every selection case is compared against; the version numbers in the tables are
// written relative to it, so 491490 is the first value that counts as newer.
constexpr qint64 kBuild = 491489;
// Both the manifest and the file bodies are routed under this prefix, so the test and the service
// under test must agree on it.
const QString kBase = "/static/app-content/kalvora";

// A manifest key and its "path" may differ. In downloadRun, "../escape.json" and
// "help/topics.json" both point at good.json. "min_build" is written only when it is given.
Json entry(const QString &path, qint64 v, qint64 bytes, std::optional<qint64> minBuild = std::nullopt)
{
    Json e = {{"path", jsonread::utf8(path)}, {"v", v}, {"bytes", bytes}};
    if (minBuild)
        e["min_build"] = *minBuild;
    return e;
}

} // namespace

class TestNyroContent : public QObject {
    Q_OBJECT

private:
    // All three are rebuilt in init, so each test starts with a new server, an empty folder and a
    // new preferences database.
    std::unique_ptr<FakeService> m_fake;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<Preferences> m_store;

    // Each call makes a new object over the same store and folder. The two durations are passed
    // through unchanged, and oneRunPerProcess depends on the fact that each object runs only once.
    std::unique_ptr<NyroContent> content()
    {
        return std::make_unique<NyroContent>(NyroContent::Setup{m_fake->origin(), m_store.get(),
                                                                 m_dir->filePath("support/nyro_content"), kBuild,
                                                                 1000ms, 1000ms});
    }
    void serve(const QString &path, const QByteArray &body, int status = 200)
    {
        // The body is sent as raw bytes with the given status, which lets the tests serve invalid
        // UTF-8, non-JSON and 404 replies.
        m_fake->route("GET", (kBase + "/" + path).toUtf8(), FakeReply::raw(status, body));
    }
    void manifest(const Json &files)
    {
        m_fake->route("GET", (kBase + "/manifest.json").toUtf8(), FakeReply::json(200, Json{{"files", files}}));
    }
    // Maps a manifest key to the place a good download should end up, for checking existence and
    // contents.
    QString stored(const QString &key) const { return m_dir->filePath("support/nyro_content/" + key); }

private Q_SLOTS:
    void init()
    {
        m_fake = std::make_unique<FakeService>();
        // If the fake server cannot listen, the test fails here before any refresh is attempted.
        QVERIFY(m_fake->listen());
        m_dir = std::make_unique<QTemporaryDir>();
        m_store = std::make_unique<Preferences>(m_dir->filePath("prefs.sqlite"));
    }
    void cleanup()
    {
        // The store is shut down before it is released, so the database is closed while the
        // temporary folder still exists.
        m_store->shutdown();
        m_store.reset();
    }

    // Traces against the build 491489. A stored 491600 for a.json equals its v, so only b.json at
    // 491601 is taken. A min_build of 491490 is above the build and excludes a.json, while 491489
    // allows b.json. The value 491489.7 is truncated to 491489, which is not above the build.
    void selection_data()
    {
        QTest::addColumn<QByteArray>("manifest");
        QTest::addColumn<QByteArray>("versions");
        QTest::addColumn<QStringList>("keys");
        QTest::newRow("v equal to the build is not fetched")
            << QByteArray(R"({"files":{"a.json":{"v":491489}}})") << QByteArray("{}") << QStringList{};
        QTest::newRow("v above the build is")
            << QByteArray(R"({"files":{"a.json":{"v":491490}}})") << QByteArray("{}") << QStringList{"a.json"};
        QTest::newRow("not above the stored version")
            << QByteArray(R"({"files":{"a.json":{"v":491600},"b.json":{"v":491601}}})")
            << QByteArray(R"({"a.json":491600,"b.json":491600})") << QStringList{"b.json"};
        QTest::newRow("min_build above the build never")
            << QByteArray(R"({"files":{"a.json":{"v":491600,"min_build":491490},"b.json":{"v":491600,"min_build":491489}}})")
            << QByteArray("{}") << QStringList{"b.json"};
        QTest::newRow("manifest order kept")
            << QByteArray(R"({"files":{"z.json":{"v":491600},"a.json":{"v":491600},"m/x.json":{"v":491600}}})")
            << QByteArray("{}") << QStringList{"z.json", "a.json", "m/x.json"};
        QTest::newRow("entries that are not objects skipped")
            << QByteArray(R"({"files":{"a.json":5,"b.json":{"v":491600}}})") << QByteArray("{}")
            << QStringList{"b.json"};
        QTest::newRow("files not an object") << QByteArray(R"({"files":[{"v":491600}]})") << QByteArray("{}")
                                             << QStringList{};
        QTest::newRow("fraction of v dropped")
            << QByteArray(R"({"files":{"a.json":{"v":491489.7}}})") << QByteArray("{}") << QStringList{};
    }
    void selection()
    {
        QFETCH(QByteArray, manifest);
        QFETCH(QByteArray, versions);
        QFETCH(QStringList, keys);
        // toFetch is static and needs no network, so selection is checked on its own, with the
        // stored versions passed as JSON.
        QCOMPARE(NyroContent::toFetch(jsonread::parse(manifest), jsonread::parse(versions), kBuild), keys);
    }

    void unsafeKeys_data()
    {
        // An unsafe key gives an empty path from fileFor. Only whole segments that are "." or ".."
        // or empty are rejected, which is why "a..b.json" passes.
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("safe");
        QTest::newRow("plain") << "help/topics.json" << true;
        QTest::newRow("parent") << "../escape.json" << false;
        QTest::newRow("parent inside") << "a/../../escape.json" << false;
        QTest::newRow("absolute") << "/tmp/escape.json" << false;
        QTest::newRow("backslash") << "..\\escape.json" << false;
        QTest::newRow("drive letter") << "C:escape.json" << false;
        QTest::newRow("empty segment") << "a//b.json" << false;
        QTest::newRow("dot segment") << "./a.json" << false;
        QTest::newRow("dots in a name are fine") << "a..b.json" << true;
    }
    void unsafeKeys()
    {
        QFETCH(QString, key);
        QFETCH(bool, safe);
        const QString path = NyroContent::fileFor("/data/nyro_content", key);
        QCOMPARE(!path.isEmpty(), safe);
        // A safe key must also stay under the root, not just give a non-empty path.
        if (safe)
            QVERIFY(path.startsWith("/data/nyro_content/"));
    }

    void downloadRun()
    {
        // Seven entries cover the rejections one at a time: wrong size, invalid UTF-8, not JSON,
        // an escaping key and a 404. Two files succeed, so refresh yields 2.
        const QByteArray good = R"({"topics":["ok"]})";
        const QByteArray next = R"({"b":true})";
        Json files = Json::object();
        // The declared size is one more than the served body, so the size check alone rejects this
        // file.
        files["short.json"] = entry("short.json", 491600, good.size() + 1); // one byte short
        files["bad-utf8.json"] = entry("bad-utf8.json", 491600, 9);
        files["not-json.json"] = entry("not-json.json", 491600, 8);
        files["../escape.json"] = entry("good.json", 491600, good.size());
        files["help/topics.json"] = entry("good.json", 491600, good.size());
        files["gone.json"] = entry("gone.json", 491600, 2);
        files["next.json"] = entry("next.json", 491601, next.size());
        manifest(files);
        serve("short.json", good);
        serve("bad-utf8.json", "{\"a\":\"\xff\"}");
        serve("not-json.json", "not json");
        serve("good.json", good);
        serve("gone.json", "{}", 404);
        serve("next.json", next);

        // An older copy already on disk must be fully replaced by the new body.
        QVERIFY(updatetest::writeAll(stored("next.json"), "{\"old\":1}"));
        auto c = content();
        QSignalSpy version(c.get(), &NyroContent::versionChanged);
        const auto out = settle(c->refresh());
        QVERIFY(out.ok());
        QCOMPARE(*out.value, 2);
        QCOMPARE(updatetest::readAll(stored("help/topics.json")), good);
        QCOMPARE(updatetest::readAll(stored("next.json")), next);
        for (const QString &skipped : {"short.json", "bad-utf8.json", "not-json.json", "gone.json"})
            QVERIFY2(!QFileInfo::exists(stored(skipped)), qPrintable(skipped));
        // The traversal key was never fetched and nothing landed outside.
        QVERIFY(!QFileInfo::exists(m_dir->filePath("support/escape.json")));
        // good.json is requested once, for help/topics.json only; the escaping key is dropped
        // before any request.
        QCOMPARE(m_fake->countTo((kBase + "/good.json").toUtf8()), 1);
        // After the run, no stray files sit directly in support and no ".part" files remain in the
        // content folder.
        const QStringList leftovers = QDir(m_dir->filePath("support")).entryList(QDir::Files);
        QCOMPARE(leftovers, QStringList{});
        QCOMPARE(QDir(m_dir->filePath("support/nyro_content")).entryList({"*.part"}, QDir::Files), QStringList{});
        // The counter rises by one for the whole run, not once for each of the two files written.
        QCOMPARE(version.size(), 1);
        QCOMPARE(c->version(), 1);

        // Only the keys that were actually written are recorded, each with its manifest v.
        const auto versions = settle(c->_versions());
        QCOMPARE(jsonread::dump(*versions.value), QByteArray(R"({"help/topics.json":491600,"next.json":491601})"));
        // The manifest carries the minute as a cache breaker.
        QVERIFY(m_fake->requestsTo((kBase + "/manifest.json").toUtf8()).value(0).queryItems().hasQueryItem("t"));
    }

    void oneRunPerProcess()
    {
        // The 200ms delay keeps the manifest pending, so the second refresh arrives while the
        // first is still in flight.
        m_fake->route("GET", (kBase + "/manifest.json").toUtf8(),
                      FakeReply::json(200, Json{{"files", Json::object()}}).delayed(200));
        auto c = content();
        auto first = c->refresh();
        auto second = c->refresh();
        // Both refreshes made during the run, and one made after it finishes, yield 0, and the
        // manifest is fetched only once.
        QCOMPARE(*settle(second).value, 0);
        QCOMPARE(*settle(first).value, 0);
        QCOMPARE(*settle(c->refresh()).value, 0);
        QCOMPARE(m_fake->countTo((kBase + "/manifest.json").toUtf8()), 1);
    }

    // The content the reference service publishes is content this build
    // takes: every listed file is there, of the size given, UTF-8 JSON, under
    // a safe key, and newer than the build.
    void publishedContentIsAccepted()
    {
        // Reads the manifest as published in the source tree, not through the fake server.
        const QString root = testsupport::sourceDir() + "/service/static/app-content/kalvora";
        const Json manifest = jsonread::parse(updatetest::readAll(root + "/manifest.json"));
        QVERIFY(manifest.is_object());
        const QStringList keys = NyroContent::toFetch(manifest, Json::object(), kBuild);
        QVERIFY(!keys.isEmpty());
        // With no stored versions, every listed entry must be selected.
        QCOMPARE(keys.size(), qsizetype(jsonread::member(manifest, "files").size()));
        for (const QString &key : keys) {
            const Json &e = jsonread::member(jsonread::member(manifest, "files"), jsonread::utf8(key));
            // The body is read by the entry's "path", which can differ from its key.
            const QByteArray body = updatetest::readAll(root + "/" + jsonread::text(e, "path"));
            QCOMPARE(body.size(), jsonread::whole(e, "bytes"));
            QVERIFY(!jsonread::parse(body).is_discarded());
            QVERIFY(!NyroContent::fileFor("/c", key).isEmpty());
        }
    }

    // None of these four manifest outcomes writes any file, so the counter and the signal must
    // stay untouched.
    void runWithoutFilesLeavesTheCounter_data()
    {
        QTest::addColumn<FakeReply>("reply");
        QTest::newRow("nothing new") << FakeReply::json(200, Json{{"files", Json::object()}});
        QTest::newRow("not found") << FakeReply::raw(404, "{}");
        QTest::newRow("not an object") << FakeReply::raw(200, "[1]");
        QTest::newRow("silent") << FakeReply::of(FakeReply::Mode::Silent);
    }
    void runWithoutFilesLeavesTheCounter()
    {
        QFETCH(FakeReply, reply);
        m_fake->route("GET", (kBase + "/manifest.json").toUtf8(), reply);
        auto c = content();
        QSignalSpy version(c.get(), &NyroContent::versionChanged);
        // Every failure case still settles with a value of 0 rather than an error.
        QCOMPARE(*settle(c->refresh()).value, 0);
        QCOMPARE(version.size(), 0);
        QCOMPARE(c->version(), 0);
    }
};

KALVORA_TEST_MAIN(TestNyroContent)
#include "test_nyro_content.moc"
