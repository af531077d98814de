// The static tree of the service: the registry with the published offer, the
// application pages, compiled-in files and published packages, and a table
// of addresses that try to reach outside the two folders. Requests go
// through the service's own request handling, percent-decoding included.
#include "all_routes.h"
#include "json_util.h"
#include "reference_server.h"
#include "static_routes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <boost/beast/http/verb.hpp>

namespace http = boost::beast::http;

namespace {

void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

} // namespace

class TestStaticRoutes : public QObject {
    Q_OBJECT

    QTemporaryDir m_data;
    QTemporaryDir m_outside;
    std::unique_ptr<ReferenceServer> m_server;

    ReferenceServer::Response get(const std::string &target, http::verb verb = http::verb::get)
    {
        ReferenceServer::Request request{verb, target, 11};
        request.set(http::field::host, "127.0.0.1");
        request.prepare_payload();
        return m_server->respond(request);
    }

    static std::string typeOf(const ReferenceServer::Response &response)
    {
        return std::string(response[http::field::content_type]);
    }

    Json registry()
    {
        const auto response = get("/static/nyro-apps.json?t=29000000");
        if (response.result_int() != 200)
            return Json();
        return Json::parse(response.body(), nullptr, false);
    }

    static const Json *row(const Json &doc, const std::string &id)
    {
        for (const Json &app : doc.at("apps"))
            if (app.value("id", "") == id)
                return &app;
        return nullptr;
    }

private Q_SLOTS:
    void init()
    {
        QVERIFY(m_data.isValid() && m_outside.isValid());
        QDir(m_data.path()).removeRecursively();
        QDir().mkpath(m_data.path());
        m_server = std::make_unique<ReferenceServer>(m_data.path());
        addAllRoutes(*m_server);
    }

    void registryLists21Apps()
    {
        const Json doc = registry();
        QVERIFY(doc.is_object());
        QCOMPARE(doc.at("apps").size(), std::size_t(21));
        const Json *self = row(doc, "kalvora");
        QVERIFY(self);
        QCOMPARE(self->value("name", ""), std::string("Family Kalvora"));
        QCOMPARE(self->value("emoji", ""), std::string("🌟"));
        QCOMPARE(self->value("web", ""), std::string("kalvora"));
        QCOMPARE(self->value("section", ""), std::string("occult"));
        QVERIFY(!self->contains("windows") && !self->contains("linux"));
        const auto response = get("/static/nyro-apps.json");
        QCOMPARE(typeOf(response), std::string("application/json"));
        QCOMPARE(std::string(response["Cache-Control"]), std::string("no-cache"));
    }

    void publishedOfferJoinsTheOwnRow()
    {
        const Json offer = {
            {"windows", {{"build", 491700}, {"zip", "http://127.0.0.1/static/updates/k-491700.zip"}, {"size", 12}}},
            {"linux",
             {{"build", 491701}, {"zip", "http://127.0.0.1/static/updates/k-491701.zip"}, {"size", 13},
              {"sha256", "00ff"}, {"sig", "c2ln"}}},
            {"id", "hijack"},
            {"android", "not an object"}};
        writeFile(m_data.filePath("published/offer.json"), QByteArray::fromStdString(offer.dump()));
        const Json doc = registry();
        const Json *self = row(doc, "kalvora");
        QVERIFY(self);
        QVERIFY(self->at("windows") == offer.at("windows"));
        QVERIFY(self->at("linux") == offer.at("linux"));
        QVERIFY(!self->contains("android"));
        // Only the platform offers are taken: the row keeps its identity,
        // and no other row gets an offer.
        QCOMPARE(self->value("id", ""), std::string("kalvora"));
        for (const Json &app : doc.at("apps"))
            if (app.value("id", "") != "kalvora")
                QVERIFY(!app.contains("windows") && !app.contains("linux"));

        // A broken offer file leaves the row as compiled in.
        writeFile(m_data.filePath("published/offer.json"), "{\"windows\":");
        QVERIFY(!row(registry(), "kalvora")->contains("windows"));
    }

    void appPages()
    {
        const Json doc = registry();
        for (const Json &app : doc.at("apps")) {
            const std::string web = app.value("web", "");
            const auto response = get("/static/" + web + "/?do=home&from=kalvora");
            QCOMPARE(response.result_int(), 200);
            QCOMPARE(typeOf(response), std::string("text/html; charset=utf-8"));
            QVERIFY2(QString::fromStdString(response.body())
                             .contains(QString::fromStdString(app.value("name", "")).toHtmlEscaped()),
                     web.c_str());
        }
        const auto bare = get("/static/kalvora");
        QCOMPARE(bare.result_int(), 301);
        QCOMPARE(std::string(bare[http::field::location]), std::string("/static/kalvora/"));
        QCOMPARE(get("/static/no-such-app/").result_int(), 404);
    }

    void publishedFiles_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("type");
        QTest::newRow("zip") << "kalvora-491700.zip" << QByteArray("application/zip");
        QTest::newRow("json") << "offer.json" << QByteArray("application/json");
        QTest::newRow("png") << "shot.png" << QByteArray("image/png");
        QTest::newRow("unknown") << "kalvora.sig" << QByteArray("application/octet-stream");
    }
    void publishedFiles()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, type);
        const QByteArray bytes("PK\x03\x04 package bytes \x00\xff", 24);
        writeFile(m_data.filePath("published/" + name), bytes);
        const auto response = get("/static/updates/" + name.toStdString());
        QCOMPARE(response.result_int(), 200);
        QCOMPARE(QByteArray::fromStdString(typeOf(response)), type);
        QCOMPARE(QByteArray::fromStdString(response.body()), bytes);
        QCOMPARE(std::string(response["X-Content-Type-Options"]), std::string("nosniff"));
        QCOMPARE(get("/static/updates/missing.zip").result_int(), 404);
    }

    void contentTypes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("type");
        QTest::newRow("json") << "a/manifest.json" << QByteArray("application/json");
        QTest::newRow("html") << "index.HTML" << QByteArray("text/html; charset=utf-8");
        QTest::newRow("zip") << "p.zip" << QByteArray("application/zip");
        QTest::newRow("png") << "i.png" << QByteArray("image/png");
        QTest::newRow("jpeg") << "i.jpeg" << QByteArray("image/jpeg");
        QTest::newRow("svg") << "i.svg" << QByteArray("image/svg+xml");
        QTest::newRow("text") << "notes.txt" << QByteArray("text/plain; charset=utf-8");
        QTest::newRow("no extension") << "README" << QByteArray("application/octet-stream");
    }
    void contentTypes()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, type);
        QCOMPARE(StaticRoutes::contentType(name), type);
    }

    void outsideIsNotReachable_data()
    {
        QTest::addColumn<QByteArray>("target");
        QTest::newRow("dot dot") << QByteArray("/static/../secret.txt");
        QTest::newRow("dot dot into updates") << QByteArray("/static/updates/../../secret.txt");
        QTest::newRow("encoded dots") << QByteArray("/static/%2e%2e/secret.txt");
        QTest::newRow("encoded dots, upper case") << QByteArray("/static/updates/%2E%2E/%2E%2E/secret.txt");
        QTest::newRow("encoded slash") << QByteArray("/static/updates/..%2f..%2fsecret.txt");
        QTest::newRow("double encoded") << QByteArray("/static/updates/%252e%252e%252fsecret.txt");
        QTest::newRow("backslash") << QByteArray("/static/updates/..\\..\\secret.txt");
        QTest::newRow("encoded backslash") << QByteArray("/static/updates/..%5c..%5csecret.txt");
        QTest::newRow("NUL") << QByteArray("/static/updates/offer.json%00.zip");
        QTest::newRow("absolute path") << QByteArray("/static/updates//etc/passwd");
        QTest::newRow("absolute, encoded") << QByteArray("/static/updates/%2fetc%2fpasswd");
        QTest::newRow("other resources") << QByteArray("/static/../refservice/meta_hi.json");
        QTest::newRow("resource alias") << QByteArray("/static/:/refservice/cities.json");
        QTest::newRow("drive letter") << QByteArray("/static/updates/C:%5cWindows%5cwin.ini");
        QTest::newRow("hidden file") << QByteArray("/static/updates/.hidden");
        QTest::newRow("single dot") << QByteArray("/static/./nyro-apps.json");
        QTest::newRow("link out of the folder") << QByteArray("/static/updates/escape.txt");
        QTest::newRow("folder") << QByteArray("/static/updates/");
        QTest::newRow("app page with dots") << QByteArray("/static/../");
    }
    void outsideIsNotReachable()
    {
        QFETCH(QByteArray, target);
        const QByteArray secret = "secret outside";
        writeFile(m_outside.filePath("secret.txt"), secret);
        writeFile(m_data.filePath("secret.txt"), secret);
        writeFile(m_data.filePath("published/.hidden"), secret);
        writeFile(m_data.filePath("published/offer.json"), "{}");
        QFile::link(m_outside.filePath("secret.txt"), m_data.filePath("published/escape.txt"));
        // The data folder's files sit one level above published/: reachable
        // by "../" from /static/updates/.
        QCOMPARE(QDir(m_data.path()).relativeFilePath(m_data.filePath("published/../secret.txt")),
                 QString("secret.txt"));

        const auto response = get(target.toStdString());
        QVERIFY2(response.result_int() == 404 || response.result_int() == 400,
                 QByteArray::number(response.result_int()).constData());
        QVERIFY(!QByteArray::fromStdString(response.body()).contains(secret));
        QVERIFY(!QByteArray::fromStdString(response.body()).contains("root:"));
    }

    void onlyGet()
    {
        QCOMPARE(get("/static/nyro-apps.json", http::verb::post).result_int(), 405);
        const auto head = get("/static/nyro-apps.json", http::verb::head);
        QCOMPARE(head.result_int(), 200);
        QVERIFY(head.body().empty());
        // Paths outside the tree are left to the other endpoints.
        QCOMPARE(get("/staticky").result_int(), 404);
        ServiceRequest other;
        other.method = "GET";
        other.path = QStringLiteral("/api/v1/apps/placements");
        QVERIFY(!StaticRoutes(m_data.path()).answer(other));
    }
};

QTEST_GUILESS_MAIN(TestStaticRoutes)
#include "test_static_routes.moc"
