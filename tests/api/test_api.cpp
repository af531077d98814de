// The reading service client, its shared and cached requests and the
// metadata, against the scripted fake service over real HTTP on loopback
// and a real SQLite preferences store in a temporary folder.

#include "api/api.h"
#include "api/api_exception.h"
#include "api/kalvora_service.h"
#include "api/service_unreachable.h"
#include "fake_service.h"
#include "i18n/i18n.h"
#include "kalvora_app.h"
#include "outcome.h"
#include "reading/reading_model.h"
#include "reading/reading_request.h"
#include "storage/preferences.h"
#include "store/family.h"
#include "store/meta.h"
#include "store/meta_state.h"
#include "test_main.h"

#include <QFile>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

using testsupport::FakeReply;
using testsupport::FakeService;
using testsupport::settle;
using Json = jsonread::Json;
using Mode = FakeReply::Mode;
using namespace std::chrono_literals;

Q_DECLARE_METATYPE(Api::Fields)

namespace {

const QByteArray revealPath = KalvoraService::revealPath.toUtf8();
const QByteArray metaPath = KalvoraService::metaPath.toUtf8();
// The limit of requests that are meant to time out, and of all others (long
// enough for a loaded machine to answer).
constexpr auto quickLimit = 300ms;
constexpr auto patientLimit = 10s;
// The answer size limit of the tests' clients: small, so that an answer past
// it is quick to send.
constexpr qint64 smallAnswerLimit = 64 * 1024;

bool timesOut(const FakeReply &reply)
{
    return reply.mode == Mode::StallMidBody || reply.mode == Mode::Silent;
}

Json object(std::initializer_list<std::pair<const std::string, Json>> members)
{
    Json j = Json::object();
    for (const auto &[k, v] : members)
        j[k] = v;
    return j;
}

} // namespace

class TestApi : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    std::unique_ptr<FakeService> m_fake;
    std::unique_ptr<Preferences> m_prefs;
    std::unique_ptr<Family> m_family;
    std::unique_ptr<KalvoraService> m_svc;
    int m_storeCount = 0;
    QString m_storePath;

    // A fresh service and store over the same file, as after a restart.
    void restart(std::chrono::milliseconds idleLimit = patientLimit)
    {
        m_svc.reset();
        m_family.reset();
        m_prefs.reset();
        m_prefs = std::make_unique<Preferences>(m_storePath);
        m_family = std::make_unique<Family>(m_prefs.get());
        QVERIFY(settle(m_family->load()).done);
        m_svc = std::make_unique<KalvoraService>(std::make_unique<Api>(m_fake->origin(), idleLimit),
                                                 m_prefs.get());
    }

    void addMember(const QString &name, const QString &dob = QStringLiteral("1990-01-15"))
    {
        QVERIFY(settle(m_family->put(Member(Family::newId(), name, dob))).done);
    }

    QString revealKeyFor(const QString &month) const
    {
        return KalvoraService::revealKey(jsonread::dump(m_family->requestBody(month, KalvoraService::engineLang())));
    }

    QStringList storedIndex()
    {
        return settle(m_prefs->getStringList(KalvoraService::indexKey))
            .value.value_or(std::nullopt)
            .value_or(QStringList());
    }

    std::optional<QString> storedCopy(const QString &key)
    {
        return settle(m_prefs->getString(KalvoraService::cachePrefix + key)).value.value_or(std::nullopt);
    }

    // Fetches one reading for `month` answered with `data`, and waits until
    // its copy is saved.
    void saveCopy(const QString &month, const Json &data)
    {
        m_fake->enqueue("POST", revealPath, FakeReply::json(200, data));
        const auto r = settle(m_svc->reveal(m_family->requestBody(month, KalvoraService::engineLang())));
        QVERIFY2(r.ok(), qPrintable(r.describe()));
        const QString key = revealKeyFor(month);
        QTRY_VERIFY(storedIndex().contains(key));
    }

    static Json reading(int n) { return object({{"fam", object({{"total", n}})}}); }

private Q_SLOTS:
    void init()
    {
        QVERIFY(m_dir.isValid());
        m_fake = std::make_unique<FakeService>();
        QVERIFY(m_fake->listen());
        m_storePath = m_dir.filePath(QStringLiteral("prefs-%1.sqlite").arg(++m_storeCount));
        restart();
        addMember(QStringLiteral("Asha"));
        MetaState::instance().set(Meta());
        QVERIFY(settle(setLang(QStringLiteral("en"))).done);
    }

    void cleanup()
    {
        m_svc.reset();
        m_family.reset();
        m_prefs.reset();
        m_fake.reset();
    }

    // ---- addresses -------------------------------------------------------

    void abs_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty stays empty") << ""
                                           << "";
        QTest::newRow("leading slash") << "/api/v1/x"
                                       << "https://svc.example/api/v1/x";
        QTest::newRow("no leading slash") << "api/v1/x"
                                          << "https://svc.example/api/v1/x";
        QTest::newRow("https passes through") << "https://other.example/a"
                                              << "https://other.example/a";
        QTest::newRow("http passes through") << "http://127.0.0.1:9/a"
                                             << "http://127.0.0.1:9/a";
    }

    void abs()
    {
        QFETCH(QString, path);
        QFETCH(QString, expected);
        QCOMPARE(Api(QStringLiteral("https://svc.example")).abs(path), expected);
    }

    void uri_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<Api::Fields>("query");
        QTest::addColumn<QString>("expected");
        QTest::newRow("lang") << "/meta" << Api::Fields{{"lang", "hi"}} << "https://svc.example/meta?lang=hi";
        QTest::newRow("empty lang leaves no query")
            << "/meta" << Api::Fields{{"lang", ""}} << "https://svc.example/meta";
        QTest::newRow("given replaces parsed, empty dropped")
            << "/x?a=1&b=2&c=" << Api::Fields{{"b", "3"}, {"d", "4"}, {"a", ""}}
            << "https://svc.example/x?b=3&d=4";
        QTest::newRow("nothing left keeps the parsed address")
            << "/x?a=" << Api::Fields{} << "https://svc.example/x?a=";
        QTest::newRow("values are encoded")
            << "/x" << Api::Fields{{"q", "a b&c=d+é"}} << "https://svc.example/x?q=a%20b%26c%3Dd%2B%C3%A9";
    }

    void uri()
    {
        QFETCH(QString, path);
        QFETCH(Api::Fields, query);
        QFETCH(QString, expected);
        QCOMPARE(Api(QStringLiteral("https://svc.example"))._uri(path, query).toString(QUrl::FullyEncoded),
                 expected);
    }

    // ---- requests and answers --------------------------------------------

    void requestsCarryTheirHeadersAndBodies()
    {
        Api api(m_fake->origin(), patientLimit);
        m_fake->route("GET", "/g", FakeReply::json(200, object({{"g", 1}})));
        m_fake->route("POST", "/j", FakeReply::json(200, object({{"j", 2}})));
        m_fake->route("POST", "/f", FakeReply::json(200, object({{"f", 3}})));

        const auto g = settle(api.get(QStringLiteral("/g"), {{"lang", "en"}, {"x", ""}}));
        QVERIFY2(g.ok(), qPrintable(g.describe()));
        QCOMPARE(jsonread::whole(*g.value, "g"), 1);
        const Json body = object({{"z", "है"}, {"a", Json::array({1, 2.5})}});
        QVERIFY(settle(api.postJson(QStringLiteral("j"), body)).ok());
        QVERIFY(settle(api.postForm(QStringLiteral("/f"), {{"text", "a b&c"}, {"lang", "hi"}})).ok());

        const auto &log = m_fake->requests();
        QCOMPARE(log.size(), 3);
        QCOMPARE(log[0].method, "GET");
        QCOMPARE(log[0].query, "lang=en");
        QCOMPARE(log[0].header("Accept"), "application/json");

        QCOMPARE(log[1].method, "POST");
        QCOMPARE(log[1].path, "/j");
        QCOMPARE(log[1].body, QByteArray("{\"z\":\"है\",\"a\":[1,2.5]}"));
        QCOMPARE(log[1].header("Accept"), "application/json");
        QCOMPARE(log[1].header("Content-Type"), "application/json");

        QCOMPARE(log[2].body, "text=a%20b%26c&lang=hi");
        QCOMPARE(log[2].header("Accept"), "application/json");
        QVERIFY(log[2].header("Content-Type").startsWith("application/x-www-form-urlencoded"));
        for (const auto &r : log)
            QVERIFY2(!r.hasHeader("Expect"), "the service never answers Expect: 100-continue");
    }

    void decode_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("expected"); // JSON text of the result, or empty when it throws
        QTest::addColumn<QString>("message");

        QTest::newRow("object") << 200 << QByteArray("{\"a\":1,\"b\":[true]}")
                                << QByteArray("{\"a\":1,\"b\":[true]}") << "";
        // A success that is no JSON object is no answer: taken for an empty
        // reading, it would be kept and saved over a good copy.
        const QByteArray noAnswer("unreachable");
        QTest::newRow("array") << 200 << QByteArray("[1,2]") << noAnswer << "";
        QTest::newRow("number") << 200 << QByteArray("42") << noAnswer << "";
        QTest::newRow("null") << 200 << QByteArray("null") << noAnswer << "";
        QTest::newRow("not JSON") << 200 << QByteArray("<html>oops</html>") << noAnswer << "";
        QTest::newRow("random bytes") << 200 << QByteArray("\x8f\x01\xc7\x00\x9a{", 6) << noAnswer << "";
        QTest::newRow("not UTF-8") << 200 << QByteArray("{\"a\":\"\xff\xfe\"}") << noAnswer << "";
        QTest::newRow("empty body") << 204 << QByteArray() << noAnswer << "";
        QTest::newRow("truncated JSON") << 200 << QByteArray("{\"a\":[1,2") << noAnswer << "";
        QTest::newRow("399 is success")
            << 399 << QByteArray("{\"error\":\"x\"}") << QByteArray("{\"error\":\"x\"}") << "";
        QTest::newRow("404 detail") << 404 << QByteArray("{\"detail\":\"No such family\"}") << QByteArray()
                                    << "No such family";
        QTest::newRow("error before detail")
            << 400 << QByteArray("{\"detail\":\"d\",\"error\":\"e\"}") << QByteArray() << "e";
        QTest::newRow("null error falls to detail")
            << 400 << QByteArray("{\"error\":null,\"detail\":\"d\"}") << QByteArray() << "d";
        QTest::newRow("422 numeric error") << 422 << QByteArray("{\"error\":42}") << QByteArray() << "42";
        QTest::newRow("error object as text")
            << 400 << QByteArray("{\"error\":{\"k\":[1]}}") << QByteArray() << "{\"k\":[1]}";
        QTest::newRow("500 html") << 500 << QByteArray("<h1>Bad gateway</h1>") << QByteArray()
                                  << "Something went wrong (500).";
        QTest::newRow("502 array") << 502 << QByteArray("[\"error\"]") << QByteArray()
                                   << "Something went wrong (502).";
        QTest::newRow("400 not UTF-8")
            << 400 << QByteArray("{\"error\":\"\xc3\"}") << QByteArray() << "Something went wrong (400).";

        // A long message would hold the window while it is laid out.
        const QString huge(1024 * 1024, u'x');
        QTest::newRow("long error is cut")
            << 400 << QByteArray("{\"error\":\"" + huge.toUtf8() + "\"}") << QByteArray()
            << QString(Api::messageLimit, u'x') + QChar(0x2026);
        const QString emoji = QString::fromUtf8("\xf0\x9f\x8c\x9f"); // two UTF-16 units
        const QString split = QString(Api::messageLimit - 1, u'y') + emoji + QStringLiteral("zz");
        QTest::newRow("a cut never splits a character")
            << 422 << QByteArray("{\"detail\":\"" + split.toUtf8() + "\"}") << QByteArray()
            << QString(Api::messageLimit - 1, u'y') + QChar(0x2026);
        const QString fits(Api::messageLimit, u'z');
        QTest::newRow("a message at the limit is whole")
            << 400 << QByteArray("{\"error\":\"" + fits.toUtf8() + "\"}") << QByteArray() << fits;
    }

    void decode()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, expected);
        QFETCH(QString, message);
        try {
            const Json result = Api::_decode(status, body);
            QVERIFY2(!expected.isEmpty() && expected != "unreachable", "expected an exception");
            QCOMPARE(jsonread::dump(result), expected);
        } catch (const ServiceUnreachable &) {
            QCOMPARE(expected, QByteArray("unreachable"));
            QVERIFY(status < 400);
        } catch (const ApiException &e) {
            QVERIFY2(expected.isEmpty(), qPrintable(QStringLiteral("unexpected throw: ") + e.message()));
            QCOMPARE(e.status(), status);
            QCOMPARE(e.message(), message);
        }
    }

    // Malformed answers and broken transfers over real HTTP: each ends as
    // an object, an ApiException or "could not reach", never a crash or a
    // hang.
    void badAnswers_data()
    {
        QTest::addColumn<FakeReply>("reply");
        QTest::addColumn<QByteArray>("expected"); // result JSON text, or "unreachable" / "timeout"
        QTest::addColumn<int>("status"); // of an ApiException, else 0

        const QByteArray unreachable("unreachable");
        QTest::newRow("not UTF-8") << FakeReply::raw(200, "{\"a\":\"\xff\"}") << unreachable << 0;
        QTest::newRow("not JSON") << FakeReply::raw(200, "hello", "text/plain") << unreachable << 0;
        QTest::newRow("array") << FakeReply::raw(200, "[{\"a\":1}]") << unreachable << 0;
        QTest::newRow("wrong member types") << FakeReply::raw(200, "{\"cities\":5,\"slots\":\"x\"}")
                                            << QByteArray("{\"cities\":5,\"slots\":\"x\"}") << 0;
        QTest::newRow("empty body") << FakeReply::raw(200, "") << unreachable << 0;
        QTest::newRow("truncated JSON") << FakeReply::raw(200, "{\"cities\":[\"Pu") << unreachable << 0;

        // Answers past the size limit are cut off as soon as they show it:
        // by the length they announce, or by what has arrived.
        FakeReply announced = FakeReply::of(Mode::StallMidBody, 200, "{\"cities\":[\"Pune\"]}");
        announced.contentLength = 2'000'000'000;
        QTest::newRow("announces 2 GB") << announced << unreachable << 0;
        FakeReply unannounced
            = FakeReply::raw(200, "{\"pad\":\"" + QByteArray(smallAnswerLimit * 2, 'x') + "\"}");
        unannounced.contentLength = FakeReply::noLength;
        QTest::newRow("grows past the limit without a length") << unannounced << unreachable << 0;
        FakeReply within = FakeReply::raw(200, "{\"pad\":\"" + QByteArray(smallAnswerLimit / 2, 'x') + "\"}");
        within.contentLength = FakeReply::noLength;
        QTest::newRow("within the limit without a length") << within << QByteArray(within.body) << 0;
        // Every byte comes well within the no-data limit; the whole answer
        // not within the total one.
        FakeReply trickle = FakeReply::of(Mode::Trickle, 200, "{\"ok\":true,\"pad\":\"trickling\"}");
        trickle.intervalMs = 50;
        QTest::newRow("trickles past the total limit") << trickle << QByteArray("timeout") << 0;
        QTest::newRow("empty 503") << FakeReply::raw(503, "") << QByteArray() << 503;
        QTest::newRow("slow but within the limit")
            << FakeReply::json(200, object({{"ok", true}})).delayed(100) << QByteArray("{\"ok\":true}") << 0;
        QTest::newRow("cut short") << FakeReply::of(Mode::CutShort, 200, "{\"cities\":[\"Pune\",\"Nashik\"]}")
                                   << QByteArray("unreachable") << 0;
        QTest::newRow("dropped connection") << FakeReply::of(Mode::Drop) << QByteArray("unreachable") << 0;
        QTest::newRow("stall mid-body")
            << FakeReply::of(Mode::StallMidBody, 200, "{\"cities\":[\"Pune\",\"Nashik\"]}")
            << QByteArray("timeout") << 0;
        QTest::newRow("never answers") << FakeReply::of(Mode::Silent) << QByteArray("timeout") << 0;
    }

    void badAnswers()
    {
        QFETCH(FakeReply, reply);
        QFETCH(QByteArray, expected);
        QFETCH(int, status);
        Api api(m_fake->origin(), timesOut(reply) ? quickLimit : patientLimit,
                reply.mode == Mode::Trickle ? quickLimit : patientLimit, smallAnswerLimit);
        m_fake->route("GET", metaPath, reply);

        const auto r = settle(api.get(KalvoraService::metaPath, {{"lang", "en"}}));
        QVERIFY(r.done);
        if (status) {
            QCOMPARE(r.apiStatus(), status);
        } else if (expected == "unreachable" || expected == "timeout") {
            QVERIFY2(r.unreachable(), qPrintable(r.describe()));
            QCOMPARE(r.timedOut(), expected == "timeout");
        } else {
            QVERIFY2(r.ok(), qPrintable(r.describe()));
            QCOMPARE(jsonread::dump(*r.value), expected);
        }
    }

    // The tests above run the no-data limit with short limits of their own;
    // this pins the one the application's reading service really uses: a
    // minute, never less, and never 0 (which would turn the limit off and
    // let a silent service hold every reading until restart).
    void productionClientGivesUpAfterAMinuteWithoutData()
    {
        const KalvoraService production;
        QCOMPARE(production.api().idleLimit(), std::chrono::milliseconds(60000));
        // The total limit leaves the no-data limit room to act, and ends a
        // trickle; the size limit takes any real reading.
        QVERIFY(production.api().totalLimit() > production.api().idleLimit());
        QCOMPARE(production.api().answerLimit(), qint64(16 * 1024 * 1024));
    }

    // A redirect within the origin is followed; one to any other origin
    // fails as "could not reach" and the other host never hears of the
    // request (the family's names and birth details are in its body).
    void redirectsStayOnTheOrigin_data()
    {
        QTest::addColumn<bool>("sameOrigin");
        QTest::addColumn<int>("status");
        QTest::newRow("307 within the origin") << true << 307;
        QTest::newRow("308 within the origin") << true << 308;
        QTest::newRow("307 to another origin") << false << 307;
        QTest::newRow("302 to another origin") << false << 302;
        QTest::newRow("301 to another origin") << false << 301;
    }

    void redirectsStayOnTheOrigin()
    {
        QFETCH(bool, sameOrigin);
        QFETCH(int, status);
        FakeService elsewhere;
        QVERIFY(elsewhere.listen());
        elsewhere.route("POST", revealPath, FakeReply::json(200, object({{"taken", true}})));
        m_fake->route("POST", "/moved", FakeReply::json(200, object({{"moved", true}})));
        FakeReply redirect = FakeReply::raw(status, "");
        redirect.headers.append(
            {"Location",
             (sameOrigin ? m_fake->origin() + "/moved" : elsewhere.origin() + revealPath).toUtf8()});
        m_fake->route("POST", revealPath, redirect);

        Api api(m_fake->origin(), patientLimit);
        const auto r
            = settle(api.postJson(KalvoraService::revealPath, m_family->requestBody("2026-03", "en")));
        if (sameOrigin) {
            QVERIFY2(r.ok(), qPrintable(r.describe()));
            QCOMPARE(jsonread::dump(*r.value), QByteArray("{\"moved\":true}"));
        } else {
            QVERIFY2(r.unreachable(), qPrintable(r.describe()));
        }
        QCOMPARE(elsewhere.requests().size(), 0);
    }

    void refusedConnectionIsUnreachable()
    {
        Api api(m_fake->origin(), patientLimit);
        m_fake->stop();
        const auto r = settle(api.postJson(KalvoraService::revealPath, Json::object()));
        QVERIFY2(r.unreachable(), qPrintable(r.describe()));
        QVERIFY(!r.timedOut());
    }

    // ---- keys and months ---------------------------------------------------

    void fnv1a_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("hash");
        QTest::newRow("empty") << ""
                               << "811c9dc5";
        QTest::newRow("a") << "a"
                           << "e40c292c";
        QTest::newRow("foobar") << "foobar"
                                << "bf9cf968";
        QTest::newRow("UTF-8 bytes") << "é"
                                     << "1e9de8c1";
        QTest::newRow("no leading zero") << "akd"
                                         << "d368b73";
    }

    void fnv1a()
    {
        QFETCH(QString, text);
        QFETCH(QString, hash);
        QCOMPARE(KalvoraService::fnv1a(text), hash);
    }

    // Worked out by hand from the body text: FNV-1a of its UTF-8 bytes and
    // its length in UTF-16 units (the Devanagari name is 3 units, 9 bytes).
    void revealKey_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("key");
        QTest::newRow("latin") << "Asha"
                               << QByteArray("{\"members\":[{\"name\":\"Asha\",\"dob\":\"1990-01-15\"}],"
                                             "\"month\":\"2026-03\",\"lang\":\"en\"}")
                               << "reveal|7c7c2610|78";
        QTest::newRow("devanagari") << "आशा"
                                    << QByteArray("{\"members\":[{\"name\":\"आशा\",\"dob\":\"1990-01-15\"}],"
                                                  "\"month\":\"2026-03\",\"lang\":\"en\"}")
                                    << "reveal|5725e7ff|77";
    }

    void revealKey()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, text);
        QFETCH(QString, key);
        Family family(m_prefs.get());
        QVERIFY(settle(family.put(Member(Family::newId(), name, QStringLiteral("1990-01-15")))).done);
        QCOMPARE(jsonread::dump(family.requestBody(QStringLiteral("2026-03"), KalvoraService::engineLang())), text);
        QCOMPARE(KalvoraService::revealKey(text), key);
    }

    void requestBody_data()
    {
        QTest::addColumn<Business>("business");
        QTest::addColumn<QByteArray>("tail"); // the body after the members
        QTest::newRow("empty business sends none")
            << Business() << QByteArray("\"month\":\"2026-03\",\"lang\":\"en\"}");
        QTest::newRow("domain alone sends all five")
            << Business({}, {}, {}, {}, QStringLiteral("asha.in"), 1)
            << QByteArray("\"month\":\"2026-03\",\"lang\":\"en\",\"biz\":{\"name\":\"\",\"mobile\":\"\","
                          "\"pan\":\"\",\"gst\":\"\",\"domain\":\"asha.in\"},\"biz_head\":1}");
    }

    void requestBody()
    {
        QFETCH(Business, business);
        QFETCH(QByteArray, tail);
        addMember(QStringLiteral("Ravi"), QStringLiteral("1988-11-02"));
        QVERIFY(settle(m_family->setBusiness(business)).done);
        const QByteArray text = jsonread::dump(m_family->requestBody(QStringLiteral("2026-03"), KalvoraService::engineLang()));
        QCOMPARE(text,
                 QByteArray("{\"members\":[{\"name\":\"Asha\",\"dob\":\"1990-01-15\"},{\"name\":"
                            "\"Ravi\",\"dob\":\"1988-11-02\"}],")
                     + tail);
    }

    void months_data()
    {
        QTest::addColumn<QString>("month");
        QTest::addColumn<QString>("expected");
        QTest::newRow("20:00 UTC on the last day is next month in India")
            << KalvoraService::monthAt(QDateTime(QDate(2026, 1, 31), QTime(20, 0), Qt::UTC)) << "2026-02";
        QTest::newRow("18:29 UTC is still the same day")
            << KalvoraService::monthAt(QDateTime(QDate(2026, 12, 31), QTime(18, 29, 59), Qt::UTC))
            << "2026-12";
        QTest::newRow("18:30 UTC on 31 December is next year")
            << KalvoraService::monthAt(QDateTime(QDate(2026, 12, 31), QTime(18, 30), Qt::UTC)) << "2027-01";
        QTest::newRow("a zone west of UTC")
            << KalvoraService::monthAt(QDateTime(QDate(2026, 3, 31), QTime(15, 0), QTimeZone(-5 * 3600)))
            << "2026-04";
        QTest::newRow("back across a year") << KalvoraService::shiftMonth("2026-01", -1) << "2025-12";
        QTest::newRow("on across a year") << KalvoraService::shiftMonth("2026-12", 1) << "2027-01";
        QTest::newRow("no shift") << KalvoraService::shiftMonth("2026-03", 0) << "2026-03";
        QTest::newRow("many months back") << KalvoraService::shiftMonth("2026-03", -27) << "2023-12";
        QTest::newRow("fifty years on") << KalvoraService::shiftMonth("2026-03", 600) << "2076-03";
        const QDate today = QDate::currentDate();
        QTest::newRow("unreadable month uses today's")
            << KalvoraService::shiftMonth("2026-xx", 0)
            << QStringLiteral("2026-%1").arg(today.month(), 2, 10, QChar('0'));
        QTest::newRow("unreadable year uses today's")
            << KalvoraService::shiftMonth("yyyy-05", 0) << QStringLiteral("%1-05").arg(today.year());
    }

    void months()
    {
        QFETCH(QString, month);
        QFETCH(QString, expected);
        QCOMPARE(month, expected);
    }

    // ---- sharing and memory ---------------------------------------------------

    void callersShareOneFlight()
    {
        m_fake->route("POST", revealPath, FakeReply::of(Mode::Hold, 200, "{\"fam\":{\"total\":31}}"));
        QSignalSpy received(m_fake.get(), &FakeService::requestReceived);

        QFuture<Reading> first = m_svc->reveal(m_family->requestBody(QStringLiteral("2026-03"), KalvoraService::engineLang()));
        QFuture<Reading> second = m_svc->reveal(m_family->requestBody(QStringLiteral("2026-03"), KalvoraService::engineLang()));
        QVERIFY(received.wait());
        // A caller arriving while the request is on the wire joins it too.
        QFuture<Reading> third = m_svc->reveal(m_family->requestBody(QStringLiteral("2026-03"), KalvoraService::engineLang()));
        QVERIFY(!first.isFinished());
        m_fake->release();

        for (auto *f : {&first, &second, &third}) {
            const auto r = settle(*f);
            QVERIFY2(r.ok(), qPrintable(r.describe()));
            QCOMPARE(jsonread::whole(jsonread::object(r.value->data(), "fam"), "total"), 31);
            QVERIFY(!r.value->offline());
        }
        const auto log = m_fake->requestsTo(revealPath);
        QCOMPARE(log.size(), 1);
        QCOMPARE(log[0].body,
                 QByteArray("{\"members\":[{\"name\":\"Asha\",\"dob\":\"1990-01-15\"}],"
                            "\"month\":\"2026-03\",\"lang\":\"en\"}"));

        // Answered from memory from now on.
        const auto again = settle(m_svc->reveal(m_family->requestBody(QStringLiteral("2026-03"), KalvoraService::engineLang())));
        QVERIFY(again.ok());
        QCOMPARE(m_fake->countTo(revealPath), 1);
    }

    void memoryHoldsTheSixNewest()
    {
        m_fake->route("POST", revealPath, FakeReply::json(200, reading(1)));
        for (int m = 1; m <= 7; ++m)
            QVERIFY(
                settle(m_svc->reveal(m_family->requestBody(QStringLiteral("2026-%1").arg(m, 2, 10, QChar('0')), KalvoraService::engineLang()))).ok());
        QCOMPARE(m_fake->countTo(revealPath), 7);

        QVERIFY(settle(m_svc->reveal(m_family->requestBody(QStringLiteral("2026-07"), KalvoraService::engineLang()))).ok());
        QVERIFY(settle(m_svc->reveal(m_family->requestBody(QStringLiteral("2026-02"), KalvoraService::engineLang()))).ok());
        QCOMPARE(m_fake->countTo(revealPath), 7);
        QVERIFY(settle(m_svc->reveal(m_family->requestBody(QStringLiteral("2026-01"), KalvoraService::engineLang()))).ok());
        QCOMPARE(m_fake->countTo(revealPath), 8);
    }

    // ---- saved copies --------------------------------------------------------

    void storeKeepsTheTwentyFourNewest()
    {
        QStringList keys;
        for (int i = 0; i < 25; ++i) {
            const QString month = KalvoraService::shiftMonth(QStringLiteral("2020-01"), i);
            m_fake->enqueue("POST", revealPath, FakeReply::json(200, reading(i)));
            QVERIFY(settle(m_svc->reveal(m_family->requestBody(month, KalvoraService::engineLang()))).ok());
            keys << revealKeyFor(month);
        }
        QTRY_COMPARE(storedIndex(), keys.mid(1));
        QVERIFY(!storedCopy(keys[0]));
        QCOMPARE(storedCopy(keys[1]), QString::fromUtf8(jsonread::dump(reading(1))));
        QCOMPARE(storedCopy(keys[24]), QString::fromUtf8(jsonread::dump(reading(24))));
    }

    void failures_data()
    {
        QTest::addColumn<bool>("withCopy");
        QTest::addColumn<FakeReply>("failure");
        QTest::addColumn<int>("status"); // of the ApiException; -1: the copy, offline
        QTest::addColumn<QString>("message");

        const QString offline = KalvoraService::offlineMessage;
        QTest::newRow("503 with a copy")
            << true << FakeReply::json(503, object({{"error", "Down"}})) << -1 << "";
        QTest::newRow("500 html with a copy")
            << true << FakeReply::raw(500, "<h1>x</h1>", "text/html") << -1 << "";
        QTest::newRow("422 with a copy is the service's word")
            << true << FakeReply::json(422, object({{"detail", "Month is invalid"}})) << 422
            << "Month is invalid";
        QTest::newRow("404 with a copy")
            << true << FakeReply::raw(404, "") << 404 << "Something went wrong (404).";
        QTest::newRow("503 without a copy")
            << false << FakeReply::json(503, object({{"error", "Down"}})) << 503 << "Down";
        QTest::newRow("dropped with a copy") << true << FakeReply::of(Mode::Drop) << -1 << "";
        QTest::newRow("dropped without a copy") << false << FakeReply::of(Mode::Drop) << 0 << offline;
        QTest::newRow("stall with a copy")
            << true << FakeReply::of(Mode::StallMidBody, 200, "{\"fam\":{}}") << -1 << "";
        QTest::newRow("never answers, no copy") << false << FakeReply::of(Mode::Silent) << 0 << offline;
    }

    void failures()
    {
        QFETCH(bool, withCopy);
        QFETCH(FakeReply, failure);
        QFETCH(int, status);
        QFETCH(QString, message);
        const QString month = QStringLiteral("2026-03");
        if (withCopy)
            saveCopy(month, reading(27));
        restart(timesOut(failure) ? quickLimit : patientLimit); // memory is empty, any copy is on disk
        m_fake->route("POST", revealPath, failure);
        const int before = m_fake->countTo(revealPath);

        const auto r = settle(m_svc->reveal(m_family->requestBody(month, KalvoraService::engineLang())));
        QVERIFY(r.done);
        if (status < 0) {
            QVERIFY2(r.ok(), qPrintable(r.describe()));
            QVERIFY(r.value->offline());
            QCOMPARE(jsonread::dump(r.value->data()), jsonread::dump(reading(27)));
        } else {
            QCOMPARE(r.apiStatus(), status);
            QCOMPARE(r.apiMessage(), message);
        }

        // Neither a failure nor an offline copy is remembered: the next call
        // asks the service again.
        m_fake->route("POST", revealPath, FakeReply::json(200, reading(28)));
        const int asked = m_fake->countTo(revealPath);
        QVERIFY(asked > before);
        const auto next = settle(m_svc->reveal(m_family->requestBody(month, KalvoraService::engineLang())));
        QVERIFY2(next.ok(), qPrintable(next.describe()));
        QVERIFY(!next.value->offline());
        QCOMPARE(jsonread::dump(next.value->data()), jsonread::dump(reading(28)));
        QCOMPARE(m_fake->countTo(revealPath), asked + 1);
    }

    void copyFromAnEarlierRunWhenRefused()
    {
        saveCopy(QStringLiteral("2026-03"), reading(33));
        restart();
        m_fake->stop();
        const auto r = settle(m_svc->reveal(m_family->requestBody(QStringLiteral("2026-03"), KalvoraService::engineLang())));
        QVERIFY2(r.ok(), qPrintable(r.describe()));
        QVERIFY(r.value->offline());
        QCOMPARE(jsonread::dump(r.value->data()), jsonread::dump(reading(33)));
    }

    // A garbled success is no reading: the saved copy stands in for it as
    // when the service is down, nothing is remembered, and the copy is
    // never replaced by it.
    void garbledAnswerKeepsTheSavedCopy_data()
    {
        QTest::addColumn<FakeReply>("answer");
        QTest::addColumn<bool>("withCopy");
        QTest::newRow("random bytes") << FakeReply::raw(200, QByteArray("\x8f\x01\xc7\x00\x9a", 5)) << true;
        QTest::newRow("not UTF-8") << FakeReply::raw(200, "{\"fam\":\"\xff\"}") << true;
        QTest::newRow("empty body") << FakeReply::raw(200, "") << true;
        QTest::newRow("a proxy's page") << FakeReply::raw(200, "<html>Sign in</html>", "text/html") << true;
        QTest::newRow("no copy: could not reach") << FakeReply::raw(200, "") << false;
    }

    void garbledAnswerKeepsTheSavedCopy()
    {
        QFETCH(FakeReply, answer);
        QFETCH(bool, withCopy);
        const QString month = QStringLiteral("2026-03");
        if (withCopy)
            saveCopy(month, reading(27));
        restart();
        m_fake->route("POST", revealPath, answer);

        const auto r = settle(m_svc->reveal(m_family->requestBody(month, KalvoraService::engineLang())));
        if (withCopy) {
            QVERIFY2(r.ok(), qPrintable(r.describe()));
            QVERIFY(r.value->offline());
            QCOMPARE(jsonread::dump(r.value->data()), jsonread::dump(reading(27)));
        } else {
            QCOMPARE(r.apiStatus(), 0);
            QCOMPARE(r.apiMessage(), KalvoraService::offlineMessage);
        }

        // Saves run in order: once a later answer is saved, a save of the
        // garbled one would have happened.
        saveCopy(QStringLiteral("2026-04"), reading(28));
        const auto copy = storedCopy(revealKeyFor(month));
        if (withCopy)
            QCOMPARE(copy, QString::fromUtf8(jsonread::dump(reading(27))));
        else
            QVERIFY(!copy);

        // Not remembered either: the next call asks the service.
        const int asked = m_fake->countTo(revealPath);
        m_fake->route("POST", revealPath, FakeReply::json(200, reading(29)));
        const auto next = settle(m_svc->reveal(m_family->requestBody(month, KalvoraService::engineLang())));
        QVERIFY2(next.ok(), qPrintable(next.describe()));
        QCOMPARE(jsonread::dump(next.value->data()), jsonread::dump(reading(29)));
        QCOMPARE(m_fake->countTo(revealPath), asked + 1);
    }

    // "Try again" under a reading whose month could not be shown asks the
    // service again, although memory holds the answer for the key.
    void retryAsksTheServiceAgain()
    {
        Json full = jsonread::parse(testsupport::readingFixture(QStringLiteral("one_member_en")));
        QVERIFY(full.is_object());
        Json broken = full;
        broken["fc"] = "not a grid";
        m_fake->enqueue("POST", revealPath, FakeReply::json(200, broken));
        m_fake->enqueue("POST", revealPath, FakeReply::json(200, full));

        ReadingRequest request;
        request.setMonth(QStringLiteral("2026-03"));
        request.setService(m_svc.get());
        request.setFamily(m_family.get());
        QTRY_COMPARE(request.status(), ReadingRequest::Ready);
        QVERIFY(!request.document()->readable(QStringLiteral("month")));
        QCOMPARE(m_fake->countTo(revealPath), 1);

        request.retry();
        QTRY_COMPARE(m_fake->countTo(revealPath), 2);
        QTRY_COMPARE(request.status(), ReadingRequest::Ready);
        QVERIFY(request.document()->readable(QStringLiteral("month")));
        QCOMPARE(m_fake->requestsTo(revealPath)[1].body, m_fake->requestsTo(revealPath)[0].body);

        // The new answer is the one remembered.
        const auto again = settle(
            m_svc->reveal(m_family->requestBody(QStringLiteral("2026-03"), KalvoraService::engineLang())));
        QVERIFY(again.ok());
        QCOMPARE(jsonread::dump(again.value->data()), jsonread::dump(full));
        QCOMPARE(m_fake->countTo(revealPath), 2);
    }

    // Two tabs of the same reading show the one decoded answer the service
    // remembers, each without a copy of it.
    void tabsShareTheRememberedReading()
    {
        m_fake->route("POST", revealPath, FakeReply::json(200, reading(3)));
        ReadingRequest first;
        ReadingRequest second;
        for (ReadingRequest *request : {&first, &second}) {
            request->setMonth(QStringLiteral("2026-03"));
            request->setService(m_svc.get());
            request->setFamily(m_family.get());
            QTRY_COMPARE(request->status(), ReadingRequest::Ready);
        }
        QCOMPARE(m_fake->countTo(revealPath), 1);
        const auto remembered
            = settle(m_svc->reveal(m_family->requestBody(QStringLiteral("2026-03"), KalvoraService::engineLang())));
        QVERIFY(remembered.ok());
        QCOMPARE(&first.document()->document().json(), &remembered.value->data());
        QCOMPARE(&second.document()->document().json(), &remembered.value->data());
    }

    void corruptCopyCountsAsNone_data()
    {
        QTest::addColumn<QString>("stored"); // JSON text of the stored value
        QTest::newRow("not JSON") << "\"{\\\"fam\\\":\"";
        QTest::newRow("an array") << "\"[1,2]\"";
        QTest::newRow("a JSON text") << "\"\\\"fam\\\"\"";
        QTest::newRow("not a text") << "17";
    }

    void corruptCopyCountsAsNone()
    {
        QFETCH(QString, stored);
        const QString month = QStringLiteral("2026-03");
        const QString key = KalvoraService::cachePrefix + revealKeyFor(month);
        const Json value = jsonread::parse(stored.toUtf8());
        const bool written = value.is_string() ? *settle(m_prefs->setString(key, jsonread::text(value))).value
                                               : *settle(m_prefs->setInt(key, jsonread::whole(value))).value;
        QVERIFY(written);
        m_fake->route("POST", revealPath, FakeReply::json(503, object({{"error", "Down"}})));
        const auto r = settle(m_svc->reveal(m_family->requestBody(month, KalvoraService::engineLang())));
        QCOMPARE(r.apiStatus(), 503);
        QCOMPARE(r.apiMessage(), QStringLiteral("Down"));
    }

    // A write that fails is dropped quietly: the caller still gets the fresh
    // answer, and the next save works.
    void storeFailureIsSwallowed()
    {
        const QString failing = revealKeyFor(QStringLiteral("2026-03"));
        const QString working = revealKeyFor(QStringLiteral("2026-04"));
        QVERIFY(*settle(m_prefs->setString(QStringLiteral("probe"), QStringLiteral("x"))).value);
        {
            QSqlDatabase db
                = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("saboteur"));
            db.setDatabaseName(m_storePath);
            QVERIFY(db.open());
            QSqlQuery q(db);
            const QString when
                = QStringLiteral("WHEN NEW.key = '%1' BEGIN SELECT RAISE(ABORT, 'disk full'); END")
                      .arg(KalvoraService::cachePrefix + failing);
            QVERIFY(q.exec(QStringLiteral("CREATE TRIGGER fail_insert BEFORE INSERT ON prefs ") + when));
            QVERIFY(q.exec(QStringLiteral("CREATE TRIGGER fail_update BEFORE UPDATE ON prefs ") + when));
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("saboteur"));

        m_fake->route("POST", revealPath, FakeReply::json(200, reading(5)));
        const auto r = settle(m_svc->reveal(m_family->requestBody(QStringLiteral("2026-03"), KalvoraService::engineLang())));
        QVERIFY2(r.ok(), qPrintable(r.describe()));
        QCOMPARE(jsonread::dump(r.value->data()), jsonread::dump(reading(5)));
        QVERIFY(settle(m_svc->reveal(m_family->requestBody(QStringLiteral("2026-04"), KalvoraService::engineLang()))).ok());

        QTRY_COMPARE(storedIndex(), QStringList{working});
        QVERIFY(storedCopy(working));
        QVERIFY(!storedCopy(failing));
    }

    // Two answers arriving together both keep their index entry.
    void concurrentSavesKeepEveryEntry()
    {
        m_fake->route("POST", revealPath, FakeReply::of(Mode::Hold, 200, "{\"fam\":{}}"));
        m_fake->route("GET", metaPath, FakeReply::of(Mode::Hold, 200, "{\"cities\":[\"Pune\"]}"));
        QFuture<Reading> a = m_svc->reveal(m_family->requestBody(QStringLiteral("2026-03"), KalvoraService::engineLang()));
        QFuture<Reading> b = m_svc->meta(KalvoraService::engineLang());
        QTRY_COMPARE(m_fake->heldCount(), 2);
        m_fake->release();
        QVERIFY(settle(a).ok());
        QVERIFY(settle(b).ok());
        QTRY_COMPARE(storedIndex().size(), 2);
        QVERIFY(storedIndex().contains(QStringLiteral("meta|en")));
    }

    void serviceGoneMidFlight()
    {
        m_fake->route("POST", revealPath, FakeReply::of(Mode::Hold));
        QSignalSpy received(m_fake.get(), &FakeService::requestReceived);
        QFuture<Reading> f = m_svc->reveal(m_family->requestBody(QStringLiteral("2026-03"), KalvoraService::engineLang()));
        QVERIFY(received.wait());
        m_svc.reset();
        const auto r = settle(f);
        QCOMPARE(r.apiStatus(), 0);
        QCOMPARE(r.apiMessage(), KalvoraService::offlineMessage);
    }

    // ---- metadata ----------------------------------------------------------

    void languageSwitchAsksInServiceLanguage()
    {
        const Json en = object({{"cities", Json::array({"Pune"})}});
        const Json hi = object({{"cities", Json::array({"पुणे"})}});
        m_fake->enqueue("GET", metaPath, FakeReply::json(200, en));
        m_fake->enqueue("GET", metaPath, FakeReply::json(200, hi));
        QPointer<KalvoraService> svc(m_svc.get());

        QCOMPARE(KalvoraService::engineLang(), QStringLiteral("en"));
        QVERIFY(settle(loadMeta(svc)).done);
        QCOMPARE(MetaState::instance().cities(), QStringList{"Pune"});

        QVERIFY(settle(setLang(QStringLiteral("mr"))).done);
        QCOMPARE(KalvoraService::engineLang(), QStringLiteral("en"));
        QVERIFY(settle(loadMeta(svc)).done);

        QVERIFY(settle(setLang(QStringLiteral("hi"))).done);
        QCOMPARE(KalvoraService::engineLang(), QStringLiteral("hi"));
        QVERIFY(settle(loadMeta(svc)).done);
        QCOMPARE(MetaState::instance().cities(), QStringList{"पुणे"});

        const auto log = m_fake->requestsTo(metaPath);
        QCOMPARE(log.size(), 2);
        QCOMPARE(log[0].query, "lang=en");
        QCOMPARE(log[1].query, "lang=hi");
    }

    void serviceMetaReplacesPackaged_data()
    {
        QTest::addColumn<FakeReply>("answer");
        QTest::addColumn<bool>("taken");
        const Json full = object({{"cities", Json::array({"Pune", 7})},
                                  {"dirs", Json::array({object({{"code", "N"}, {"name", "North"}})})}});
        QTest::newRow("cities: replaces whole") << FakeReply::json(200, full) << true;
        QTest::newRow("empty cities is ignored")
            << FakeReply::json(200, object({{"cities", Json::array()}, {"dirs", full["dirs"]}})) << false;
        QTest::newRow("cities not a list") << FakeReply::json(200, object({{"cities", "Pune"}})) << false;
        QTest::newRow("not JSON") << FakeReply::raw(200, "<html>") << false;
        QTest::newRow("service failing") << FakeReply::json(500, object({{"error", "x"}})) << false;
        QTest::newRow("unreachable") << FakeReply::of(Mode::Drop) << false;
    }

    void serviceMetaReplacesPackaged()
    {
        QFETCH(FakeReply, answer);
        QFETCH(bool, taken);
        QFile file(MetaState::packagedPath);
        QVERIFY2(file.open(QIODevice::ReadOnly), "the packaged metadata is built into the app");
        const Meta packaged(jsonread::parse(file.readAll()));
        QVERIFY(!packaged.cities().isEmpty());

        m_fake->route("GET", metaPath, answer);
        QSignalSpy changed(&MetaState::instance(), &MetaState::changed);
        QVERIFY(settle(loadMeta(QPointer<KalvoraService>(m_svc.get()))).done);
        const Meta &now = MetaState::instance().current();
        if (taken) {
            QCOMPARE(changed.size(), 2);
            QCOMPARE(now.cities(), (QStringList{"Pune", "7"}));
            QCOMPARE(now.dirs(), (QList<Meta::Item>{{"N", "North"}}));
            QVERIFY(now.premiseSlots().isEmpty()); // not merged with the packaged lists
            QVERIFY(now.padas().isEmpty());
        } else {
            QCOMPARE(changed.size(), 1);
            QCOMPARE(now.cities(), packaged.cities());
            QCOMPARE(now.padas(), packaged.padas());
        }
    }

    // The packaged copy and its reader agree on the shape.
    void packagedCopyReads()
    {
        QFile file(MetaState::packagedPath);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const Meta meta(jsonread::parse(file.readAll()));
        QVERIFY(meta.cities().size() >= 200);
        QVERIFY(!meta.cities().contains(QString()));
        QVERIFY(meta.premiseSlots().size() >= 14);
        QCOMPARE(meta.dirs().size(), 8);
        QCOMPARE(meta.sub16().size(), 16);
        const auto padas = meta.padas();
        QCOMPARE(padas.size(), 4);
        for (const Meta::Pada &pada : padas) {
            QVERIFY(!pada.sideName.isEmpty());
            QCOMPARE(pada.gates.size(), 8);
            for (const auto &[name, quality] : pada.gates)
                QVERIFY(!name.isEmpty() && !quality.isEmpty());
        }
    }

    void offlineStartShowsSavedServiceLists()
    {
        m_fake->route("GET", metaPath, FakeReply::json(200, object({{"cities", Json::array({"Nashik"})}})));
        QVERIFY(settle(loadMeta(QPointer<KalvoraService>(m_svc.get()))).done);
        QTRY_VERIFY(storedIndex().contains(QStringLiteral("meta|en")));

        restart();
        m_fake->stop();
        MetaState::instance().set(Meta());
        QVERIFY(settle(loadMeta(QPointer<KalvoraService>(m_svc.get()))).done);
        QCOMPARE(MetaState::instance().cities(), QStringList{"Nashik"});
    }

    void metaReadsTolerantly()
    {
        const Meta meta(
            jsonread::parse("{ \"cities\": [\"Pune\", 5, null, true], \"slots\": [{\"key\": \"kitchen\", "
                            "\"label\": \"Kitchen\"}, \"stray\", {\"key\": 3}], \"dirs\": {\"code\": \"N\"}, "
                            "\"padas\": [{\"side\": \"N\", \"side_name\": \"North\", \"gates\": [{\"name\": "
                            "\"Mukhya\", \"quality\": 1.5}, 7]}, {\"side\": \"E\", \"gates\": \"none\"}] }"));
        QCOMPARE(meta.cities(), (QStringList{"Pune", "5", "", "true"}));
        QCOMPARE(meta.premiseSlots(), (QList<Meta::Item>{{"kitchen", "Kitchen"}, {"3", ""}}));
        QVERIFY(meta.dirs().isEmpty());
        QVERIFY(meta.sub16().isEmpty());
        QCOMPARE(meta.padas(), (QList<Meta::Pada>{{"N", "North", {{"Mukhya", "1.5"}}}, {"E", "", {}}}));
        QVERIFY(Meta(jsonread::parse("[1]")).isEmpty());

        // QML sees the same lists as models.
        MetaState::instance().set(meta);
        const QModelIndex pada = MetaState::instance().padas()->index(0);
        QCOMPARE(pada.data(PadaSideModel::SideNameRole).toString(), QStringLiteral("North"));
        QCOMPARE(MetaState::instance().padas()->gates(0)->index(0).data(MetaItemModel::LabelRole).toString(),
                 QStringLiteral("1.5"));
        QCOMPARE(MetaState::instance().premiseSlots()->index(0).data(MetaItemModel::LabelRole).toString(),
                 QStringLiteral("Kitchen"));
    }
};

KALVORA_TEST_MAIN(TestApi)
#include "test_api.moc"
