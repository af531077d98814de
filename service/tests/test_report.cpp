// The report PDF of a reading: what it holds in English, Hindi drawn with a Devanagari font,
// the requests it refuses, and reports drawn by the service program on its answer threads.
#include "report_test_support.h"

#include "city_table.h"
#include "meta_data.h"
#include "reading_builder.h"
#include "report_routes.h"
#include "reveal_request.h"

#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>

using namespace reporttest;

class TestReport : public QObject {
    Q_OBJECT

    QTemporaryDir dataDir;
    std::unique_ptr<ReportRoutes> routes;

    static std::optional<qint64> accountOf(const QByteArray &token)
    {
        if (token == "token-asha")
            return 1;
        return std::nullopt;
    }

    ServiceReply post(const QByteArray &body, const QByteArray &bearer = {})
    {
        auto reply = routes->answer(request("POST", QStringLiteral("/api/v1/family-kalvora/report"), body, bearer));
        return reply ? *reply : ServiceReply(0, {});
    }

    static Json readingOf(const QByteArray &body)
    {
        auto parsed = RevealRequest::parse(body, CityTable::builtIn(), MetaData::builtIn());
        return ReadingBuilder(MetaData::builtIn()).build(std::get<RevealRequest>(parsed));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(dataDir.isValid());
        routes = std::make_unique<ReportRoutes>(dataDir.path(), &TestReport::accountOf);
    }

    // Every part of the reading reaches the pages: names, scores, the written reading, the
    // business advice, the forecast and the method.
    void englishReportHoldsTheReading()
    {
        const QByteArray body = revealBody("en");
        const ServiceReply reply = post(body);
        QCOMPARE(reply.status, 200);
        QCOMPARE(reply.contentType, QByteArray("application/pdf"));
        QVERIFY(reply.body.startsWith("%PDF-"));
        QVERIFY2(pdfPages(reply.body) >= 5, "a report of several pages");
        keepPdf(reply.body, QStringLiteral("report-en"));

        const QString text = pdfText(reply.body);
        const Json reading = readingOf(body);
        QStringList expected = {QStringLiteral("Family Kalvora Report"), QStringLiteral("Family scores"),
                                QStringLiteral("Score matrix"), QStringLiteral("The reading"),
                                QStringLiteral("Vaastu findings"), QStringLiteral("Business alignment"),
                                QStringLiteral("Forecast for Dec 2026"), QStringLiteral("Method")};
        for (const auto &m : reading["fam"]["members"]) {
            expected.append(QString::fromStdString(m["name"].get<std::string>()));
            expected.append(QString::fromStdString(m["note"].get<std::string>()));
        }
        for (const auto &p : reading["reading"])
            expected.append(flat(QString::fromStdString(p.get<std::string>())));
        for (const auto &s : reading["biz_align"]["sections"])
            if (s.contains("tip"))
                expected.append(flat(QString::fromStdString(s["tip"].get<std::string>())));
        expected.append(QString::fromStdString(reading["fam"]["collective_note"].get<std::string>()));
        for (const QString &e : expected)
            QVERIFY2(text.contains(e), qPrintable(QStringLiteral("missing from the PDF: ") + e));
    }

    // Hindi pages embed a Devanagari font and draw; what they look like is checked by eye
    // (text read back from a PDF loses Indic conjuncts, so it is not compared here).
    void hindiReportEmbedsDevanagari()
    {
        const ServiceReply reply = post(revealBody("hi"));
        QCOMPARE(reply.status, 200);
        keepPdf(reply.body, QStringLiteral("report-hi"));
        const QString fonts = pdfFonts(reply.body);
        bool embedded = false;
        for (const QString &line : fonts.split(QLatin1Char('\n')))
            if (line.startsWith(QLatin1String("NotoSansDevanagari")) && line.contains(QLatin1String(" yes ")))
                embedded = true;
        QVERIFY2(embedded, qPrintable(fonts));

        const QStringList pages = pdfPageImages(reply.body, dataDir.filePath(QStringLiteral("pages")),
                                                QStringLiteral("hi"));
        QCOMPARE(pages.size(), pdfPages(reply.body));
        QVERIFY(pages.size() >= 5);
        // The page after the cover carries the scores: ink and colour, not an empty page.
        const QImage page(pages.at(1));
        QVERIFY(!page.isNull());
        int inked = 0;
        for (int y = 0; y < page.height(); y += 2)
            for (int x = 0; x < page.width(); x += 2)
                inked += page.pixelColor(x, y).lightness() < 200 ? 1 : 0;
        QVERIFY2(inked > 500, "the scores page is drawn");
    }

    void refusedRequests_data()
    {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("bearer");
        QTest::addColumn<int>("status");
        QTest::newRow("not JSON") << QByteArray("POST") << QByteArray("report please") << QByteArray() << 422;
        QTest::newRow("no members") << QByteArray("POST") << QByteArray(R"({"month":"2026-12"})") << QByteArray() << 422;
        QTest::newRow("GET") << QByteArray("GET") << QByteArray() << QByteArray() << 405;
        QTest::newRow("draft without sign-in") << QByteArray("POST") << revealBody("en", true) << QByteArray() << 401;
        QTest::newRow("draft with an unknown token")
            << QByteArray("POST") << revealBody("en", true) << QByteArray("token-nobody") << 401;
        QTest::newRow("edit as text is no draft")
            << QByteArray("POST") << revealBody("en").replace("\"biz_head\":0", "\"biz_head\":0,\"edit\":\"true\"")
            << QByteArray() << 200;
    }
    void refusedRequests()
    {
        QFETCH(QByteArray, method);
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, bearer);
        QFETCH(int, status);
        const auto reply = routes->answer(request(method, QStringLiteral("/api/v1/family-kalvora/report"), body, bearer));
        QVERIFY(reply);
        QCOMPARE(reply->status, status);
        if (status >= 400) {
            const Json answer = Json::parse(reply->body.toStdString(), nullptr, false);
            QVERIFY2(answer.is_object() && answer["error"].is_string() && !answer["error"].get<std::string>().empty(),
                     reply->body.constData());
        } else {
            QCOMPARE(reply->contentType, QByteArray("application/pdf"));
        }
    }

    // The service program draws reports on its own answer threads, several asked at once.
    void serviceDrawsReportsAtOnce()
    {
        QProcess service;
        service.setProgram(QStringLiteral(REFSERVICE_BIN));
        service.setArguments({QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--data"),
                              dataDir.filePath(QStringLiteral("svc"))});
        service.start();
        QVERIFY(service.waitForStarted(5000));
        QTRY_VERIFY_WITH_TIMEOUT(service.canReadLine(), 10000);
        const QByteArray line = service.readLine().trimmed();
        QVERIFY2(line.startsWith("listening on 127.0.0.1:"), line.constData());
        const int port = line.mid(line.lastIndexOf(':') + 1).toInt();

        QNetworkAccessManager nam;
        std::vector<QNetworkReply *> replies;
        for (const char *lang : {"en", "hi", "en"}) {
            QNetworkRequest req(QUrl(QStringLiteral("http://127.0.0.1:%1/api/v1/family-kalvora/report").arg(port)));
            req.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
            replies.push_back(nam.post(req, revealBody(lang)));
        }
        for (QNetworkReply *r : replies) {
            if (!r->isFinished())
                QVERIFY(QSignalSpy(r, &QNetworkReply::finished).wait(60000));
            QCOMPARE(r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
            QCOMPARE(r->header(QNetworkRequest::ContentTypeHeader).toString(), QStringLiteral("application/pdf"));
            const QByteArray pdf = r->readAll();
            QVERIFY(pdf.startsWith("%PDF-"));
            QVERIFY(pdfPages(pdf) >= 5);
            r->deleteLater();
        }
        service.terminate();
        QVERIFY(service.waitForFinished(10000));
    }
};

REPORT_TEST_MAIN(TestReport)
#include "test_report.moc"
