// The service program over real HTTP on loopback: start-up line, endpoints, size limits,
// "Expect: 100-continue" and a clean stop on SIGTERM.
#include "document_checker.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

// One service process, started in initTestCase, answers every slot over loopback. Slots run in the
// order they are declared, so stopsCleanlyOnSigterm, the last one, ends the process the others
// used.
class TestHttp : public QObject {
    Q_OBJECT

    QTemporaryDir dataDir;
    // cleanupTestCase kills the process only if the SIGTERM slot did not already stop it.
    QProcess service;
    // Stays 0 until the start-up line has been read.
    quint16 port = 0;
    QNetworkAccessManager nam;

    // status stays 0 when no HTTP status arrived, for example after a timeout or a refused
    // connection.
    struct Answer {
        int status = 0;
        QByteArray body;
    };

    // Every method other than GET is sent as a POST with the JSON content type. It waits up to 20
    // seconds unless the reply has already finished, and the event loop frees the reply later.
    Answer send(const QByteArray &method, const QString &path, const QByteArray &body = {})
    {
        QNetworkRequest req(QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(port).arg(path)));
        req.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
        QNetworkReply *reply = method == "GET" ? nam.get(req) : nam.post(req, body);
        QSignalSpy done(reply, &QNetworkReply::finished);
        if (!reply->isFinished())
            done.wait(20000);
        Answer a{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll()};
        reply->deleteLater();
        return a;
    }

    // Sends raw bytes and reads until the server closes or the expected text has arrived.
    QByteArray raw(const QByteArray &bytes, const QByteArray &until = {})
    {
        QTcpSocket s;
        s.connectToHost(QHostAddress::LocalHost, port);
        if (!s.waitForConnected(5000))
            return {};
        s.write(bytes);
        QByteArray got;
        QElapsedTimer t;
        t.start();
        // Reading stops after 10 seconds, when the server closes, or once until has appeared. The
        // final readAll keeps any bytes that arrived after the last wait.
        while (t.elapsed() < 10000 && s.state() == QAbstractSocket::ConnectedState) {
            if (s.waitForReadyRead(200))
                got += s.readAll();
            if (!until.isEmpty() && got.contains(until))
                break;
        }
        return got + s.readAll();
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(dataDir.isValid());
        service.setProgram(QStringLiteral(REFSERVICE_BIN));
        service.setArguments({QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--data"),
                              dataDir.path() + "/svc"});
        service.start();
        QVERIFY(service.waitForStarted(5000));
        QTRY_VERIFY_WITH_TIMEOUT(service.canReadLine(), 10000);
        const QByteArray line = service.readLine().trimmed();
        QVERIFY2(line.startsWith("listening on 127.0.0.1:"), line.constData());
        port = quint16(line.mid(line.lastIndexOf(':') + 1).toUInt());
        QVERIFY(port > 0);
        QVERIFY(QFileInfo(dataDir.path() + "/svc").isDir());
    }

    void cleanupTestCase()
    {
        if (service.state() != QProcess::NotRunning) {
            service.kill();
            service.waitForFinished(5000);
        }
    }

    void metadata()
    {
        const Answer a = send("GET", QStringLiteral("/api/v1/family-kalvora/meta?lang=hi"));
        QCOMPARE(a.status, 200);
        const Json meta = Json::parse(a.body.toStdString());
        // The Hindi metadata lists more than 200 cities.
        QVERIFY(meta["cities"].size() > 200);
    }

    void revealRoundTrip()
    {
        // Two members, the second with only a name and a date of birth, plus a business whose head
        // is member index 0. checkReading is told to expect two members and July 2026.
        const Json body = {
            {"members",
             {{{"name", "Asha"},
               {"dob", "1984-07-09"},
               {"tob", "07:05"},
               {"city", "Mumbai"},
               {"premises", {{"home_kitchen", "SE"}}}},
              {{"name", "Ravi"}, {"dob", "1980-01-20"}}}},
            {"month", "2026-07"},
            {"lang", "en"},
            {"biz",
             {{"name", "Verma Traders"}, {"mobile", "9876543210"}, {"pan", ""}, {"gst", ""}, {"domain", ""}}},
            {"biz_head", 0}};
        const Answer a = send("POST", QStringLiteral("/api/v1/family-kalvora/reveal"),
                              QByteArray::fromStdString(body.dump()));
        QCOMPARE(a.status, 200);
        const QStringList problems
            = checkReading(Json::parse(a.body.toStdString()), {2, QDate(2026, 7, 1), true});
        QVERIFY2(problems.isEmpty(), qPrintable(problems.mid(0, 10).join('\n')));
        // The same request over the wire gives the same bytes.
        QCOMPARE(send("POST", QStringLiteral("/api/v1/family-kalvora/reveal"),
                      QByteArray::fromStdString(body.dump()))
                     .body,
                 a.body);
    }

    void errorsAreJson_data()
    {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::newRow("not JSON") << QByteArray("POST") << "/api/v1/family-kalvora/reveal"
                                  << QByteArray("{oops") << 422;
        QTest::newRow("unknown city")
            << QByteArray("POST") << "/api/v1/family-kalvora/reveal"
            << QByteArray(
                   R"({"members":[{"name":"A","dob":"1990-01-01","tob":"10:00","city":"Nowhere"}],"month":"2026-07"})")
            << 422;
        QTest::newRow("unknown path") << QByteArray("GET") << "/api/v2/none" << QByteArray() << 404;
        // Exactly the limit is still read: the body gets as far as the JSON reader.
        QTest::newRow("body of exactly 1 MB") << QByteArray("POST") << "/api/v1/family-kalvora/reveal"
                                              << QByteArray(1024 * 1024, 'x') << 422;
        QTest::newRow("body of 1 MB and a byte") << QByteArray("POST") << "/api/v1/family-kalvora/reveal"
                                                 << QByteArray(1024 * 1024 + 1, 'x') << 413;
    }
    void errorsAreJson()
    {
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        const Answer a = send(method, path, body);
        QCOMPARE(a.status, status);
        // Every error answer, whatever its status, is JSON with an error field.
        QVERIFY2(Json::parse(a.body.toStdString(), nullptr, false).contains("error"), a.body.constData());
    }

    void declaredOversizeIsRefusedBeforeTheBody()
    {
        // 50 MB declared, nothing sent: the answer comes at once, without waiting for the body.
        const QByteArray got = raw(
            "POST /api/v1/family-kalvora/reveal HTTP/1.1\r\nHost: x\r\nContent-Length: 52428800\r\n\r\n",
            "}");
        // The answer is a 413 whose message names the 1 MB limit. raw stops at the closing brace
        // of the JSON body.
        QVERIFY2(got.startsWith("HTTP/1.1 413"), got.constData());
        QVERIFY(got.contains("larger than 1 MB"));
    }

    void expectContinueIsAnswered()
    {
        // The first exchange must see the interim "100 Continue" before the body is written, and
        // then the final 200 on the same connection.
        const QByteArray body = R"({"members":[{"name":"A","dob":"1990-01-01"}],"month":"2026-07"})";
        QTcpSocket s;
        s.connectToHost(QHostAddress::LocalHost, port);
        QVERIFY(s.waitForConnected(5000));
        s.write("POST /api/v1/family-kalvora/reveal HTTP/1.1\r\nHost: x\r\nExpect: "
                "100-continue\r\nContent-Length: "
                + QByteArray::number(body.size()) + "\r\n\r\n");
        QByteArray got;
        // The comma expression waits briefly, appends whatever arrived and then tests it, so QTRY
        // repeats it until the text appears or 5 seconds pass.
        QTRY_VERIFY_WITH_TIMEOUT((s.waitForReadyRead(50), got += s.readAll(), got.contains("100 Continue")),
                                 5000);
        s.write(body);
        QTRY_VERIFY_WITH_TIMEOUT((s.waitForReadyRead(50), got += s.readAll(), got.contains("HTTP/1.1 200")),
                                 10000);

        // A declared 2,000,000 bytes is over the limit, so the first thing sent back must be 413,
        // not 100 Continue.
        const QByteArray refused
            = raw("POST /api/v1/family-kalvora/reveal HTTP/1.1\r\nHost: x\r\nExpect: 100-continue\r\n"
                  "Content-Length: 2000000\r\n\r\n",
                  "}");
        QVERIFY2(refused.startsWith("HTTP/1.1 413"), refused.constData());
    }

    void chunkedBodyNeedsALength()
    {
        // A chunked body with no Content-Length is answered 411.
        const QByteArray got = raw("POST /api/v1/family-kalvora/reveal HTTP/1.1\r\nHost: "
                                   "x\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n",
                                   "}");
        QVERIFY2(got.startsWith("HTTP/1.1 411"), got.constData());
    }

    void stopsCleanlyOnSigterm()
    {
        // Still serving after all of the above.
        QCOMPARE(send("GET", QStringLiteral("/api/v1/family-kalvora/meta?lang=en")).status, 200);
        ::kill(pid_t(service.processId()), SIGTERM);
        // The process must stop within 10 seconds with a normal exit and code 0. Dying from the
        // signal itself would show as a crash exit.
        QVERIFY(service.waitForFinished(10000));
        QCOMPARE(service.exitStatus(), QProcess::NormalExit);
        QCOMPARE(service.exitCode(), 0);
    }
};

QTEST_GUILESS_MAIN(TestHttp)
#include "test_http.moc"
