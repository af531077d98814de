// The service program against clients that break the rules, over raw sockets: framing that
// the parser refuses, size and time limits, the connection cap, bodies built to exhaust the
// reader. After each case a normal request on a fresh connection is still answered.
#include "json_util.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <vector>

namespace {
// Short limits so that the time-limit cases end quickly.
constexpr int requestTimeMs = 800;
constexpr int idleTimeMs = 3000;
constexpr int maxConnections = 12;

const QByteArray reveal = "POST /api/v1/family-kalvora/reveal HTTP/1.1\r\nHost: x\r\n";
const QByteArray meta = "GET /api/v1/family-kalvora/meta?lang=en HTTP/1.1\r\nHost: x\r\n";

QByteArray post(const QByteArray &body)
{
    return reveal + "Connection: close\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

QByteArray nested(int depth)
{
    return QByteArray(depth, '[') + QByteArray(depth, ']');
}
} // namespace

class TestHttpLimits : public QObject {
    Q_OBJECT

    QTemporaryDir dataDir;
    QProcess service;
    quint16 port = 0;

    struct Exchange {
        QByteArray got;
        bool closed = false;
    };

    std::unique_ptr<QTcpSocket> open()
    {
        auto s = std::make_unique<QTcpSocket>();
        s->connectToHost(QHostAddress::LocalHost, port);
        s->waitForConnected(5000);
        return s;
    }

    // Reads until the server closes, `until` has arrived, or waitMs has passed.
    static Exchange readFrom(QTcpSocket &s, int waitMs, const QByteArray &until = {})
    {
        Exchange e;
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < waitMs) {
            if (s.bytesToWrite() > 0)
                s.waitForBytesWritten(50);
            if (s.waitForReadyRead(50))
                e.got += s.readAll();
            if (s.state() != QAbstractSocket::ConnectedState) {
                e.closed = true;
                break;
            }
            if (!until.isEmpty() && e.got.contains(until))
                break;
        }
        e.got += s.readAll();
        return e;
    }

    Exchange raw(const QByteArray &bytes, int waitMs = 10000, const QByteArray &until = {})
    {
        const auto s = open();
        s->write(bytes);
        return readFrom(*s, waitMs, until);
    }

    // A normal request on a fresh connection is answered.
    bool stillServes()
    {
        const Exchange e = raw(meta + "Connection: close\r\n\r\n");
        return e.got.startsWith("HTTP/1.1 200") && e.got.endsWith("}") && e.closed;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(dataDir.isValid());
        service.setProgram(QStringLiteral(REFSERVICE_BIN));
        service.setArguments({QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--data"), dataDir.path(),
                              QStringLiteral("--request-time"), QString::number(requestTimeMs),
                              QStringLiteral("--idle-time"), QString::number(idleTimeMs),
                              QStringLiteral("--max-connections"), QString::number(maxConnections)});
        service.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        service.start();
        QVERIFY(service.waitForStarted(5000));
        QTRY_VERIFY_WITH_TIMEOUT(service.canReadLine(), 10000);
        const QByteArray line = service.readLine().trimmed();
        QVERIFY2(line.startsWith("listening on 127.0.0.1:"), line.constData());
        port = quint16(line.mid(line.lastIndexOf(':') + 1).toUInt());
        QVERIFY(port > 0);
    }

    void cleanupTestCase()
    {
        if (service.state() != QProcess::NotRunning) {
            service.kill();
            service.waitForFinished(5000);
        }
    }

    void cleanup()
    {
        QVERIFY2(service.state() == QProcess::Running, "the service has died");
        QVERIFY(stillServes());
    }

    void framing_data()
    {
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<QByteArray>("statusLine");
        QTest::addColumn<QByteArray>("header");
        QTest::addColumn<bool>("closes");
        // Two lengths: one reader would take the first, another the last. Refused before
        // any of the (large) body is kept.
        QTest::newRow("conflicting Content-Length")
            << reveal + "Content-Length: 283115520\r\nContent-Length: 10\r\n\r\n" + QByteArray(3 << 20, 'x')
            << QByteArray("HTTP/1.1 400") << QByteArray() << true;
        QTest::newRow("second request hidden in a body")
            << reveal + "Content-Length: 5\r\nContent-Length: 41\r\n\r\nhelloGET /none HTTP/1.1\r\nHost: x\r\n\r\n"
            << QByteArray("HTTP/1.1 400") << QByteArray() << true;
        QTest::newRow("garbage request line") << QByteArray("HELLO THERE\r\n\r\n") << QByteArray("HTTP/1.1 400")
                                              << QByteArray() << true;
        QTest::newRow("space before colon")
            << QByteArray("GET /api/v1/family-kalvora/meta HTTP/1.1\r\nHost : x\r\n\r\n")
            << QByteArray("HTTP/1.1 400") << QByteArray() << true;
        QTest::newRow("unknown version")
            << QByteArray("GET /api/v1/family-kalvora/meta HTTP/9.9\r\nHost: x\r\n\r\n")
            << QByteArray("HTTP/1.1 505") << QByteArray() << true;
        QTest::newRow("headers too large") << meta + "X-Filler: " + QByteArray(40000, 'a') + "\r\n\r\n"
                                           << QByteArray("HTTP/1.1 431") << QByteArray() << true;
        QTest::newRow("declared body too large") << reveal + "Content-Length: 2000000\r\n\r\n"
                                                 << QByteArray("HTTP/1.1 413") << QByteArray() << true;
        QTest::newRow("unknown transfer coding") << reveal + "Transfer-Encoding: gzip\r\n\r\nabc"
                                                 << QByteArray("HTTP/1.1 400") << QByteArray() << true;
        QTest::newRow("Connection: close") << meta + "Connection: close\r\n\r\n" << QByteArray("HTTP/1.1 200")
                                           << QByteArray("Connection: close") << true;
        QTest::newRow("HTTP/1.0") << QByteArray("GET /api/v1/family-kalvora/meta HTTP/1.0\r\n\r\n")
                                  << QByteArray("HTTP/1.0 200") << QByteArray() << true;
        QTest::newRow("HTTP/1.1 keeps the connection") << meta + "\r\n" << QByteArray("HTTP/1.1 200")
                                                       << QByteArray() << false;
        QTest::newRow("HEAD on the reading")
            << QByteArray("HEAD /api/v1/family-kalvora/reveal HTTP/1.1\r\nHost: x\r\n\r\n")
            << QByteArray("HTTP/1.1 405") << QByteArray("Allow: POST") << false;
        QTest::newRow("PUT on the metadata") << QByteArray("PUT /api/v1/family-kalvora/meta HTTP/1.1\r\nHost: "
                                                           "x\r\nContent-Length: 0\r\n\r\n")
                                             << QByteArray("HTTP/1.1 405") << QByteArray("Allow: GET, HEAD")
                                             << false;
        QTest::newRow("HEAD on the metadata")
            << QByteArray("HEAD /api/v1/family-kalvora/meta HTTP/1.1\r\nHost: x\r\n\r\n")
            << QByteArray("HTTP/1.1 200") << QByteArray("Content-Length: ") << false;
    }
    void framing()
    {
        QFETCH(QByteArray, request);
        QFETCH(QByteArray, statusLine);
        QFETCH(QByteArray, header);
        QFETCH(bool, closes);
        const auto s = open();
        s->write(request);
        // A kept connection is read up to the end of the answer's head (HEAD has no body).
        Exchange e = readFrom(*s, 10000, closes ? QByteArray() : QByteArray("\r\n\r\n"));
        QVERIFY2(e.got.startsWith(statusLine), e.got.left(300).constData());
        QVERIFY2(e.got.contains(header), e.got.left(300).constData());
        QCOMPARE(e.closed, closes);
        if (!closes) {
            // The same connection takes the next request.
            s->write(meta + "Connection: close\r\n\r\n");
            e = readFrom(*s, 10000);
            QVERIFY2(e.got.contains("HTTP/1.1 200"), e.got.left(300).constData());
            if (request.startsWith("HEAD"))
                QVERIFY2(e.got.startsWith("HTTP/1.1 200"), "HEAD answered with a body");
        }
    }

    void stalledClientsTimeOut_data()
    {
        QTest::addColumn<QByteArray>("partial");
        QTest::addColumn<QByteArray>("statusLine");
        QTest::newRow("half a request head") << QByteArray("GET /api/v1/family-kalvora/meta HTTP/1.1\r\nHo")
                                             << QByteArray("HTTP/1.1 408");
        QTest::newRow("half a body") << reveal + "Content-Length: 100\r\n\r\n{\"members\":"
                                     << QByteArray("HTTP/1.1 408");
        // A kept connection with nothing sent is closed without an answer.
        QTest::newRow("nothing sent") << QByteArray() << QByteArray();
    }
    void stalledClientsTimeOut()
    {
        QFETCH(QByteArray, partial);
        QFETCH(QByteArray, statusLine);
        const Exchange e = raw(partial, 4 * idleTimeMs);
        QVERIFY2(e.closed, e.got.constData());
        QVERIFY2(e.got.startsWith(statusLine), e.got.constData());
        if (statusLine.isEmpty())
            QVERIFY(e.got.isEmpty());
    }

    void pipelinedFloodDoesNotStallOthers()
    {
        // 1.3 MB of pipelined requests from one client that reads none of its answers.
        const QByteArray one = "GET /none HTTP/1.1\r\nHost: x\r\n\r\n";
        QByteArray flood;
        for (int i = 0; i < 45000; ++i)
            flood += one;
        const auto s = open();
        s->write(flood);
        s->waitForBytesWritten(200);
        QVERIFY(stillServes());
        QVERIFY(stillServes());
    }

    void connectionCap()
    {
        // Idle connections up to the cap: a newcomer is still served (an idle one gives way).
        std::vector<std::unique_ptr<QTcpSocket>> idle;
        for (int i = 0; i < maxConnections; ++i)
            idle.push_back(open());
        QVERIFY(stillServes());
        idle.clear();

        // Half-sent requests up to the cap: a newcomer is told at once that the service is
        // busy instead of waiting; once the half-sent ones time out, it is served again.
        std::vector<std::unique_ptr<QTcpSocket>> stalled;
        for (int i = 0; i < maxConnections + 2; ++i) {
            stalled.push_back(open());
            stalled.back()->write("GET /api/v1/family-kalvora/meta HTTP/1.1\r\nHo");
            stalled.back()->waitForBytesWritten(1000);
        }
        // A 200 is possible too: a half-sent request whose bytes the service has not looked at
        // yet still counts as idle and gives way.
        const Exchange busy = raw(meta + "Connection: close\r\n\r\n");
        QVERIFY2(busy.got.startsWith("HTTP/1.1 503") || busy.got.startsWith("HTTP/1.1 200"),
                 busy.got.left(200).constData());
        QVERIFY(busy.closed);
        // Every half-sent request is timed out (408), refused (503) or, having given way,
        // closed; generous for a loaded machine.
        for (const auto &s : stalled) {
            const Exchange e = readFrom(*s, 20000, "\r\n\r\n");
            QVERIFY2(e.got.startsWith("HTTP/1.1 408") || e.got.startsWith("HTTP/1.1 503")
                         || (e.got.isEmpty() && e.closed),
                     e.got.left(200).constData());
            s->abort();
        }
        // The service lets go of the closed ones shortly; from then on it serves again, and
        // goes on serving.
        QTRY_VERIFY_WITH_TIMEOUT(stillServes(), 10000);
        QVERIFY(stillServes());
    }

    void refusedBodies_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("message");
        auto row = [](const char *tag, const QByteArray &body, const char *message) {
            QTest::newRow(tag) << body << QString::fromUtf8(message);
        };
        const QByteArray ok = R"("month":"2026-07")";
        const QByteArray deep = nested(50000);
        // Nesting 50,000 deep in each text field: refused while reading, without recursion.
        row("deep lang", "{\"lang\":" + deep + "," + ok + "}", "nests");
        row("deep month", "{\"month\":" + deep + "}", "nests");
        row("deep name", "{" + ok + ",\"members\":[{\"name\":" + deep + ",\"dob\":\"1990-01-01\"}]}", "nests");
        row("deep date", "{" + ok + ",\"members\":[{\"name\":\"A\",\"dob\":" + deep + "}]}", "nests");
        row("deep premises value", "{" + ok + ",\"members\":[{\"name\":\"A\",\"dob\":\"1990-01-01\",\"premises\":{\"home_kitchen\":"
                + deep + "}}]}", "nests");
        row("list as a name", "{" + ok + ",\"members\":[{\"name\":[\"A\"],\"dob\":\"1990-01-01\"}]}", "Member 1: \"name\" must be text");
        row("object as a premises value", "{" + ok + ",\"members\":[{\"name\":\"A\",\"dob\":\"1990-01-01\",\"premises\":{\"home_kitchen\":{}}}]}", "Member 1 (A): \"home_kitchen\" must be text");
        row("number beyond any whole number as a name", "{" + ok + ",\"members\":[{\"name\":1e308,\"dob\":\"1990-01-01\"}]}", "Member 1: \"name\" must be text");
        row("month with a trailing newline", QByteArray(R"({"month":"2026-07\n","members":[{"name":"A","dob":"1990-01-01"}]})"), "month is missing or malformed");
        row("date with a trailing newline", QByteArray(R"({"month":"2026-07","members":[{"name":"A","dob":"1990-01-01\n"}]})"), "not a valid date");
        row("fractional biz_head", "{" + ok + R"(,"members":[{"name":"A","dob":"1990-01-01"},{"name":"B","dob":"1990-01-01"}],)"
                + R"("biz":{"name":"X"},"biz_head":0.5})", "biz_head must be a member index");
        // Members are named by number and name, the name cut to a sensible length.
        row("member named", "{" + ok + R"(,"members":[{"name":"A","dob":"1990-01-01"},{"name":"Meera Rao","dob":"1990-01-01","city":"Gotham"}]})", "Member 2 (Meera Rao): unknown birth city \"Gotham\"");
        row("member named in Hindi", "{" + ok + R"(,"lang":"hi","members":[{"name":"Meera Rao","dob":"1990-01-01","city":"Gotham"}]})", "सदस्य 1 (Meera Rao): जन्म स्थान \"Gotham\"");
        row("long name cut", "{" + ok + ",\"members\":[{\"name\":\"Meera Rao " + QByteArray(200, 'x') + "\",\"dob\":\"1990-01-01\"}]}", "Member 1 (Meera Rao xxxxxxxxxxxxxx…): the name is too long.");
        row("line breaks in a name", "{" + ok + R"(,"members":[{"name":"Meera\nRao","dob":"1990-02-30"}]})", "Member 1 (Meera Rao): the date of birth \"1990-02-30\"");
        row("name missing", "{" + ok + R"(,"members":[{"name":" ","dob":"1990-01-01"}]})", "Member 1: the name is missing");
    }
    void refusedBodies()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, message);
        const Exchange e = raw(post(body));
        QVERIFY2(e.got.startsWith("HTTP/1.1 422"), e.got.left(300).constData());
        const Json doc = parseBounded(e.got.constData() + e.got.indexOf("\r\n\r\n") + 4,
                                      e.got.constData() + e.got.size(), 4);
        QVERIFY2(doc.is_object() && doc["error"].is_string(), e.got.left(300).constData());
        const QString error = QString::fromStdString(doc["error"].get<std::string>());
        QVERIFY2(error.contains(message), qPrintable(error));
    }
};

QTEST_GUILESS_MAIN(TestHttpLimits)
#include "test_http_limits.moc"
