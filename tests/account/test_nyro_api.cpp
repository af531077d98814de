// The account client against the scripted fake service: its headers, how
// answers decode, and the limits that keep a request from going elsewhere,
// growing without bound or waiting forever.

#include "fake_service.h"
#include "nyro_outcome.h"
#include "test_main.h"
#include "utils/nyro_api.h"

#include <QTest>

using testsupport::FakeReply;
using testsupport::FakeService;
using testsupport::settle;
using Json = jsonread::Json;
using Mode = FakeReply::Mode;
using namespace std::chrono_literals;

class TestNyroApi : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<FakeService> m_fake;
    QString m_token;

    std::unique_ptr<NyroApi> client()
    {
        return std::make_unique<NyroApi>(m_fake->origin(), [this] { return m_token; });
    }

private Q_SLOTS:
    void init()
    {
        m_fake = std::make_unique<FakeService>();
        QVERIFY(m_fake->listen());
        m_token.clear();
    }

    void bearerFollowsTheTokenOfTheMoment_data()
    {
        QTest::addColumn<QString>("token");
        QTest::addColumn<QByteArray>("authorization");
        QTest::newRow("signed out") << QString() << QByteArray();
        QTest::newRow("empty token") << QString("") << QByteArray();
        QTest::newRow("signed in") << QString("tok-1") << QByteArray("Bearer tok-1");
    }
    void bearerFollowsTheTokenOfTheMoment()
    {
        QFETCH(QString, token);
        QFETCH(QByteArray, authorization);
        m_fake->route("GET", "/a", FakeReply::json(200, Json{{"ok", true}}));
        auto api = client();
        m_token = token;
        QCOMPARE(nyroEnd(settle(api->get("/a"))), QString("value"));
        const auto request = m_fake->requestsTo("/a").value(0);
        QCOMPARE(request.hasHeader("Authorization"), !authorization.isEmpty());
        QCOMPARE(request.header("Authorization"), authorization);
        QCOMPARE(request.header("Accept"), QByteArray("application/json"));
        QVERIFY(!request.hasHeader("Content-Type"));
    }

    void postAndBytesHeaders()
    {
        m_fake->route("POST", "/p", FakeReply::json(200, Json{{"ok", true}}));
        m_fake->route("POST", "/pdf", FakeReply::raw(200, "%PDF-1.4", "application/pdf"));
        m_fake->route("GET", "/pdf", FakeReply::raw(200, "%PDF-1.4", "application/pdf"));
        m_token = "t";
        auto api = client();
        QCOMPARE(nyroEnd(settle(api->post("/p", Json{{"a", 1}}))), QString("value"));
        const auto post = m_fake->requestsTo("/p").value(0);
        QCOMPARE(post.header("Content-Type"), QByteArray("application/json"));
        QCOMPARE(post.header("Accept"), QByteArray("application/json"));
        QCOMPARE(post.body, QByteArray(R"({"a":1})"));

        const auto withBody = settle(api->bytes("/pdf", Json{{"x", "y"}}));
        QCOMPARE(withBody.value.value_or(QByteArray()), QByteArray("%PDF-1.4"));
        const auto withoutBody = settle(api->bytes("/pdf"));
        QCOMPARE(withoutBody.value.value_or(QByteArray()), QByteArray("%PDF-1.4"));
        const auto sent = m_fake->requestsTo("/pdf");
        QCOMPARE(sent.size(), 2);
        QCOMPARE(sent[0].method, QByteArray("POST"));
        QCOMPARE(sent[0].header("Accept"), QByteArray("*/*"));
        QCOMPARE(sent[0].header("Content-Type"), QByteArray("application/json"));
        QCOMPARE(sent[1].method, QByteArray("GET"));
        QCOMPARE(sent[1].header("Accept"), QByteArray("*/*"));
        QCOMPARE(sent[1].header("Authorization"), QByteArray("Bearer t"));
    }

    void answersDecode_data()
    {
        QTest::addColumn<FakeReply>("reply");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QByteArray>("value");
        QTest::newRow("object") << FakeReply::json(200, Json{{"ok", true}}) << "value"
                                << QByteArray(R"({"ok":true})");
        QTest::newRow("array is the empty object")
            << FakeReply::raw(200, "[1,2]") << "value" << QByteArray("{}");
        QTest::newRow("invalid utf-8 is the empty object")
            << FakeReply::raw(200, "{\"a\":\"\xff\"}") << "value" << QByteArray("{}");
        QTest::newRow("html error page") << FakeReply::raw(502, "<html>bad gateway</html>", "text/html")
                                         << "error: Something went wrong (502)." << QByteArray();
        QTest::newRow("service message") << FakeReply::json(404, Json{{"error", "No such draft"}})
                                         << "error: No such draft" << QByteArray();
        QTest::newRow("null error") << FakeReply::json(400, Json{{"error", nullptr}})
                                    << "error: Something went wrong (400)." << QByteArray();
        QTest::newRow("401 is a service error, not a sign-out")
            << FakeReply::json(401, Json{{"error", "Sign in again"}}) << "error: Sign in again"
            << QByteArray();
        QTest::newRow("dropped") << FakeReply::of(Mode::Drop) << "unreachable" << QByteArray();
        QTest::newRow("cut short") << FakeReply::of(Mode::CutShort, 200, R"({"ok":true,"pad":"xxxx"})")
                                   << "unreachable" << QByteArray();
    }
    void answersDecode()
    {
        QFETCH(FakeReply, reply);
        QFETCH(QString, end);
        QFETCH(QByteArray, value);
        m_fake->route("GET", "/d", reply);
        auto api = client();
        const auto out = settle(api->get("/d"));
        QCOMPARE(nyroEnd(out), end);
        if (out.value)
            QCOMPARE(jsonread::dump(*out.value), value);
    }

    void redirectsStayWithTheService_data()
    {
        QTest::addColumn<bool>("sameOrigin");
        QTest::addColumn<QString>("end");
        QTest::newRow("same origin is followed") << true << "value";
        QTest::newRow("another origin could not be reached") << false << "unreachable";
    }
    void redirectsStayWithTheService()
    {
        QFETCH(bool, sameOrigin);
        QFETCH(QString, end);
        FakeService elsewhere;
        QVERIFY(elsewhere.listen());
        elsewhere.route("GET", "/there", FakeReply::json(200, Json{{"ok", true}}));
        m_fake->route("GET", "/there", FakeReply::json(200, Json{{"ok", true}}));
        FakeReply moved = FakeReply::raw(302, "");
        moved.headers.append(
            {"Location", ((sameOrigin ? m_fake->origin() : elsewhere.origin()) + "/there").toUtf8()});
        m_fake->route("GET", "/here", moved);
        m_token = "secret";
        auto api = client();
        QCOMPARE(nyroEnd(settle(api->get("/here"))), end);
        // The token never reaches another origin.
        QCOMPARE(elsewhere.countTo("/there"), 0);
        QCOMPARE(m_fake->countTo("/there"), sameOrigin ? 1 : 0);
    }

    void answersAreBounded()
    {
        const QByteArray big = "{\"pad\":\"" + QByteArray(4096, 'x') + "\"}";
        m_fake->route("GET", "/big", FakeReply::raw(200, big));
        auto api = client();
        api->setMaxAnswerBytes(1024);
        QCOMPARE(nyroEnd(settle(api->get("/big"))), QString("unreachable"));
        api->setMaxAnswerBytes(1 << 20);
        QCOMPARE(nyroEnd(settle(api->get("/big"))), QString("value"));
    }

    void totalTimeLimit_data()
    {
        QTest::addColumn<FakeReply>("reply");
        QTest::newRow("silent") << FakeReply::of(Mode::Silent);
        QTest::newRow("stalls mid-body")
            << FakeReply::of(Mode::StallMidBody, 200, R"({"ok":true,"x":"abcdef"})");
    }
    void totalTimeLimit()
    {
        QFETCH(FakeReply, reply);
        m_fake->route("GET", "/slow", reply);
        m_fake->route("POST", "/slow", reply);
        auto api = client();
        api->setLimits(300ms, 300ms);
        QCOMPARE(nyroEnd(settle(api->get("/slow"))), QString("unreachable"));
        QCOMPARE(nyroEnd(settle(api->post("/slow", Json::object()))), QString("unreachable"));
        QCOMPARE(nyroEnd(settle(api->bytes("/slow"))), QString("unreachable"));
    }
};

KALVORA_TEST_MAIN(TestNyroApi)
#include "test_nyro_api.moc"
