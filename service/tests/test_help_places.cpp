// The help center and the announcements of the service: topics, answers drawn from the
// topics, the per-client limits, tickets kept in SQLite, and the placements file with its
// sample, also through the service program itself.
#include "help_routes.h"
#include "json_util.h"
#include "placement_routes.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>

#include <set>

namespace {

// Builds a POST whose body is the dumped JSON and whose peer is the client address the limits
// count per. Without an explicit peer every call uses the loopback address.
ServiceRequest post(const char *path, const Json &body, std::string peer = "127.0.0.1")
{
    ServiceRequest r;
    r.method = "POST";
    r.path = QString::fromLatin1(path);
    r.body = QByteArray::fromStdString(body.dump());
    r.peer = std::move(peer);
    return r;
}

// A GET with only the method and path set; it has no body and no peer.
ServiceRequest get(const char *path)
{
    ServiceRequest r;
    r.method = "GET";
    r.path = QString::fromLatin1(path);
    return r;
}

// Parses the reply bytes directly with exceptions off.
Json bodyOf(const ServiceReply &reply)
{
    return Json::parse(reply.body.begin(), reply.body.end(), nullptr, false);
}

// Ticket body for the app. The message is a std::string so that the data rows can pass built
// strings of an exact length.
Json ticket(const char *name, const char *contact, const std::string &message)
{
    return Json{{"app", "kalvora"}, {"name", name}, {"contact", contact}, {"message", message}};
}

// Opens help_tickets.sqlite in the folder read-only and counts the rows in its tickets table. It
// returns -1 when the file cannot be opened or the query does not give a row, so a missing
// database never matches an expected count of 0 or more.
int storedTickets(const QString &dir)
{
    sqlite3 *db = nullptr;
    int count = -1;
    if (sqlite3_open_v2((dir + QStringLiteral("/help_tickets.sqlite")).toUtf8().constData(), &db,
                        SQLITE_OPEN_READONLY, nullptr)
        == SQLITE_OK) {
        sqlite3_stmt *q = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT count(*) FROM tickets", -1, &q, nullptr) == SQLITE_OK
            && sqlite3_step(q) == SQLITE_ROW)
            count = sqlite3_column_int(q, 0);
        // sqlite3_finalize and sqlite3_close both accept null handles, so this cleanup runs on
        // every path. That includes a failed open, which can still leave a handle that needs
        // closing.
        sqlite3_finalize(q);
    }
    sqlite3_close(db);
    return count;
}

} // namespace

// Each slot builds its own HelpRoutes or PlacementRoutes on a fresh temporary folder, so no
// limits, tickets or files carry over between slots.
class TestHelpPlaces : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void topicsAreServedAsADocument()
    {
        QTemporaryDir dir;
        HelpRoutes help(dir.path());
        const auto reply = help.answer(get("/api/v1/help/app/kalvora"));
        QVERIFY(reply);
        QCOMPARE(reply->status, 200);
        const Json doc = bodyOf(*reply);
        QVERIFY(doc["topics"].is_array());
        std::set<std::string> ids;
        for (const Json &t : doc["topics"])
            ids.insert(t.value("id", ""));
        // The five listed topic ids must be present; other topics may be there as well.
        for (const char *id : {"kalvora-app", "family-kalvora", "deep-report", "apps-overview", "hub-app"})
            QVERIFY2(ids.count(id), id);
        // The browser page lists them, with the texts escaped.
        const auto page = help.answer(get("/help/"));
        QVERIFY(page && page->status == 200);
        QVERIFY(page->contentType.startsWith("text/html"));
        QVERIFY(page->body.contains("Family Kalvora app"));
        // A path outside the help routes gets an empty optional rather than a 404, so a caller can
        // offer the request to other route sets.
        QVERIFY(!help.answer(get("/api/v1/other")));
    }

    // Each question's first source must be the given topic id. A question that matches nothing
    // must still get an answer, with an empty source list.
    void answersNameTheTopicsTheyCameFrom_data()
    {
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("firstSource");
        QTest::newRow("report") << "How do I get the PDF report?" << "deep-report";
        QTest::newRow("vaastu") << "Where do I enter the vaastu placements of my home" << "vaastu";
        QTest::newRow("sign in") << "how to sign in to my account" << "hub-app";
        QTest::newRow("nothing") << "zzzz qqqq" << "";
    }

    void answersNameTheTopicsTheyCameFrom()
    {
        QFETCH(QString, question);
        QFETCH(QString, firstSource);
        QTemporaryDir dir;
        HelpRoutes help(dir.path());
        const auto reply = help.answer(
            post("/api/v1/help/ask", Json{{"app", "kalvora"}, {"question", question.toStdString()}, {"lang", "en"}}));
        QVERIFY(reply);
        QCOMPARE(reply->status, 200);
        const Json a = bodyOf(*reply);
        QVERIFY(!a.value("answer", "").empty());
        const Json &sources = a["sources"];
        QVERIFY(sources.is_array());
        if (firstSource.isEmpty()) {
            QVERIFY(sources.empty());
            return;
        }
        QVERIFY(!sources.empty());
        QCOMPARE(QString::fromStdString(sources[0].value("id", "")), firstSource);
        // Every source is a real topic, under its own title.
        for (const Json &s : sources) {
            bool found = false;
            // A source counts only if both its id and its title equal those of one entry in the
            // static topic list.
            for (const Json &t : HelpRoutes::topics())
                found = found || (t["id"] == s["id"] && t["title"] == s["title"]);
            QVERIFY(found);
        }
    }

    void questionsAndTicketsAreLimitedPerClient()
    {
        QTemporaryDir dir;
        HelpRoutes help(dir.path(), HelpRoutes::Limits{3, 2, std::chrono::seconds(3600)});
        const Json q{{"question", "report"}};
        for (int i = 0; i < 3; ++i)
            QCOMPARE(help.answer(post("/api/v1/help/ask", q, "10.0.0.1"))->status, 200);
        QCOMPARE(help.answer(post("/api/v1/help/ask", q, "10.0.0.1"))->status, 429);
        // Another client has its own count.
        QCOMPARE(help.answer(post("/api/v1/help/ask", q, "10.0.0.2"))->status, 200);

        // The same client whose questions are used up can still file two tickets, because
        // questions and tickets are counted apart. The third ticket gets 429.
        const Json t = ticket("", "98765 43210", "Please call me.");
        QCOMPARE(help.answer(post("/api/v1/help/ticket", t, "10.0.0.1"))->status, 200);
        QCOMPARE(help.answer(post("/api/v1/help/ticket", t, "10.0.0.1"))->status, 200);
        QCOMPARE(help.answer(post("/api/v1/help/ticket", t, "10.0.0.1"))->status, 429);
        // Only the two accepted tickets reach SQLite; the refused third one is not stored.
        QCOMPARE(storedTickets(dir.path()), 2);
    }

    void ticketsAreCheckedAndKept_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        // An empty name is accepted. A message or contact made only of spaces gets 422. Exactly
        // maxMessage characters passes and one more fails, and a name of maxField plus one fails.
        // A body that is not JSON gets 400 rather than 422.
        QTest::newRow("no name") << QByteArray::fromStdString(ticket("", "a@b.in", "Help").dump()) << 200;
        QTest::newRow("empty message") << QByteArray::fromStdString(ticket("Asha", "a@b.in", "   ").dump()) << 422;
        QTest::newRow("empty contact") << QByteArray::fromStdString(ticket("Asha", " ", "Help").dump()) << 422;
        QTest::newRow("message too long")
            << QByteArray::fromStdString(ticket("Asha", "a@b.in", std::string(HelpRoutes::maxMessage + 1, 'x')).dump())
            << 422;
        QTest::newRow("longest message")
            << QByteArray::fromStdString(ticket("Asha", "a@b.in", std::string(HelpRoutes::maxMessage, 'x')).dump())
            << 200;
        QTest::newRow("name too long")
            << QByteArray::fromStdString(ticket(std::string(HelpRoutes::maxField + 1, 'n').c_str(), "a@b.in", "Hi").dump())
            << 422;
        QTest::newRow("not json") << QByteArray("<html>") << 400;
    }

    void ticketsAreCheckedAndKept()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QTemporaryDir dir;
        {
            HelpRoutes help(dir.path());
            // Starts from a valid POST and swaps in the row's raw bytes, so the non-JSON row can
            // be sent unchanged.
            ServiceRequest r = post("/api/v1/help/ticket", Json::object());
            r.body = body;
            const auto reply = help.answer(r);
            QCOMPARE(reply->status, status);
            const Json a = bodyOf(*reply);
            if (status == 200) {
                QCOMPARE(a.value("ok", false), true);
                QVERIFY(!a.value("ticket_id", "").empty());
            } else {
                // value() with a default of true makes a missing "ok" fail this check as well as
                // an explicit true.
                QVERIFY(a.value("ok", true) == false);
            }
        }
        // Kept across a restart of the service: the next ticket gets the next number.
        QCOMPARE(storedTickets(dir.path()), status == 200 ? 1 : 0);
        HelpRoutes again(dir.path());
        // Ticket numbers continue from what is stored. After one accepted ticket the new instance
        // hands out HC-00002; after a refusal it hands out HC-00001.
        const Json next = bodyOf(*again.answer(post("/api/v1/help/ticket", ticket("", "x@y.in", "Again"))));
        QCOMPARE(QString::fromStdString(next.value("ticket_id", "")),
                 status == 200 ? QStringLiteral("HC-00002") : QStringLiteral("HC-00001"));
    }

    void placementsComeFromTheDataFolder()
    {
        QTemporaryDir dir;
        // With the second argument true, constructing on an empty folder writes the sample
        // placements file, as the check below confirms.
        PlacementRoutes places(dir.path(), true);
        // The sample went in on the first start, with every type in every kind of place.
        QVERIFY(QFile::exists(dir.filePath(PlacementRoutes::fileName)));
        const auto reply = places.answer(get("/api/v1/apps/placements"));
        QVERIFY(reply && reply->status == 200);
        const Json doc = bodyOf(*reply);
        QCOMPARE(doc.value("ok", false), true);
        std::set<std::string> types, positions;
        // Each item that has a src is fetched through the same routes and must come back as a PNG.
        // Items without a src are only counted.
        for (const Json &p : doc["items"]) {
            types.insert(p.value("type", ""));
            positions.insert(p.value("pos", ""));
            if (p.contains("src")) {
                ServiceRequest picture = get("/");
                picture.path = QString::fromStdString(p["src"].get<std::string>());
                const auto image = places.answer(picture);
                QVERIFY(image && image->status == 200 && image->contentType == "image/png");
            }
        }
        for (const char *type : {"image", "video", "countdown", "buttons", "cards", "slider", "quote", "text"})
            QVERIFY2(types.count(type), type);
        // The positions must be exactly these three, with no others.
        QCOMPARE(positions, (std::set<std::string>{"top", "bottom", "popup"}));

        // What the operator writes there is served from the next request on, and is never
        // replaced by the sample again.
        QFile file(dir.filePath(PlacementRoutes::fileName));
        // Truncates and rewrites the file with one item. A new instance on the same folder must
        // serve that item instead of writing the sample again.
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(R"({"items":[{"id":"one","pos":"top"}]})");
        file.close();
        PlacementRoutes restarted(dir.path(), true);
        QCOMPARE(bodyOf(*restarted.answer(get("/api/v1/apps/placements")))["items"].size(), 1u);
        // A picture outside the set is not served.
        QCOMPARE(places.answer(get("/static/places/../placements.json"))->status, 404);
    }

    // Runs the service program twice, each time on its own folder and a port picked by the system
    // (port 0). The flagged run must answer ok with no items and write no placements file. The
    // plain run must answer with items and write the file.
    void theServiceProgramCanServeNoPlacements()
    {
        for (const bool off : {false, true}) {
            QTemporaryDir dir;
            QProcess service;
            QStringList args{QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--data"), dir.path()};
            if (off)
                args << QStringLiteral("--no-placements");
            service.start(QStringLiteral(REFSERVICE_BIN), args);
            QVERIFY(service.waitForReadyRead(20000));
            const QByteArray line = service.readLine().trimmed();
            // The port is the text after the last colon of the first line the program prints.
            const QByteArray port = line.mid(line.lastIndexOf(':') + 1);
            QNetworkAccessManager nam;
            QNetworkReply *reply = nam.get(QNetworkRequest(
                QUrl(QStringLiteral("http://127.0.0.1:%1/api/v1/apps/placements?app=kalvora&lang=ta")
                         .arg(QString::fromLatin1(port)))));
            QSignalSpy done(reply, &QNetworkReply::finished);
            QVERIFY(done.wait(20000));
            const QByteArray body = reply->readAll();
            const Json doc = Json::parse(body.begin(), body.end(), nullptr, false);
            QCOMPARE(doc.value("ok", false), true);
            QCOMPARE(doc["items"].empty(), off);
            QCOMPARE(QFile::exists(dir.filePath(PlacementRoutes::fileName)), !off);
            // The reply is deleted by hand, and the process is terminated and waited for before
            // the next round starts.
            delete reply;
            service.terminate();
            QVERIFY(service.waitForFinished(10000));
        }
    }
};

QTEST_GUILESS_MAIN(TestHelpPlaces)
#include "test_help_places.moc"
