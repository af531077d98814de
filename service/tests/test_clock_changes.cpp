// Births near clock changes and the clock a birth time is read in: the instant charted,
// the offset the document states, and what the method paragraph says about each member.
#include "astro.h"
#include "reference_server.h"

#include <QTest>
#include <QTimeZone>

namespace {
Json member(const std::string &name, const std::string &dob, const std::string &tob = "",
            const std::string &city = "")
{
    Json m = {{"name", name}, {"dob", dob}};
    if (!tob.empty())
        m["tob"] = tob;
    if (!city.empty())
        m["city"] = city;
    return m;
}

bool contains(const std::string &text, const std::string &part)
{
    return text.find(part) != std::string::npos;
}
} // namespace

class TestClockChanges : public QObject {
    Q_OBJECT

    ReferenceServer server{QString()};

    Json reveal(const Json &members, const char *lang = "en") const
    {
        const Json body = {{"members", members}, {"month", "2026-07"}, {"lang", lang}};
        const auto reply = server.answer("POST", QStringLiteral("/api/v1/family-kalvora/reveal"), QString(),
                                         QByteArray::fromStdString(body.dump()));
        return Json::parse(reply.body.toStdString());
    }
    static std::string methodParagraph(const Json &doc) { return doc["reading"].back().get<std::string>(); }

private Q_SLOTS:
    void birthAtClockChange_data()
    {
        QTest::addColumn<QString>("city");
        QTest::addColumn<QString>("dob");
        QTest::addColumn<QString>("tob");
        QTest::addColumn<QString>("utc");
        QTest::addColumn<QString>("offset");
        QTest::addColumn<QString>("lagna"); // empty: checked against the chart at the expected instant only
        QTest::addColumn<QString>("note"); // "skipped", "repeated" or empty

        QTest::newRow("New York, skipped hour")
            << "New York" << "2011-03-13" << "02:30" << "2011-03-13T07:30:00Z" << "UTC-04:00" << "Sagittarius"
            << "skipped";
        QTest::newRow("New York, the hour after the change")
            << "New York" << "2011-03-13" << "03:30" << "2011-03-13T07:30:00Z" << "UTC-04:00" << "Sagittarius"
            << "";
        QTest::newRow("New York, repeated hour")
            << "New York" << "2011-11-06" << "01:30" << "2011-11-06T05:30:00Z" << "UTC-04:00" << ""
            << "repeated";
        QTest::newRow("London, skipped hour")
            << "London" << "2019-03-31" << "01:30" << "2019-03-31T01:30:00Z" << "UTC+01:00" << ""
            << "skipped";
        QTest::newRow("London, repeated hour")
            << "London" << "2019-10-27" << "01:30" << "2019-10-27T00:30:00Z" << "UTC+01:00" << ""
            << "repeated";
        QTest::newRow("Auckland, skipped hour")
            << "Auckland" << "2008-09-28" << "02:30" << "2008-09-27T14:30:00Z" << "UTC+13:00" << ""
            << "skipped";
        QTest::newRow("Auckland, repeated hour")
            << "Auckland" << "2008-04-06" << "02:30" << "2008-04-05T13:30:00Z" << "UTC+13:00" << ""
            << "repeated";
        // India's war time: clocks went forward at midnight in 1941 and 1942 and back in May 1942.
        QTest::newRow("Kolkata, skipped hour of 1941")
            << "Kolkata" << "1941-10-01" << "00:30" << "1941-09-30T19:00:00Z" << "UTC+06:30" << ""
            << "skipped";
        QTest::newRow("Kolkata, skipped hour of 1942")
            << "Kolkata" << "1942-09-01" << "00:30" << "1942-08-31T19:00:00Z" << "UTC+06:30" << "Gemini"
            << "skipped";
        QTest::newRow("Kolkata, repeated hour of 1942")
            << "Kolkata" << "1942-05-14" << "23:30" << "1942-05-14T17:00:00Z" << "UTC+06:30" << ""
            << "repeated";
        QTest::newRow("Kolkata, ordinary war-time hour")
            << "Kolkata" << "1943-06-01" << "12:00" << "1943-06-01T05:30:00Z" << "UTC+06:30" << "" << "";
    }
    void birthAtClockChange()
    {
        QFETCH(QString, city);
        QFETCH(QString, dob);
        QFETCH(QString, tob);
        QFETCH(QString, utc);
        QFETCH(QString, offset);
        QFETCH(QString, lagna);
        QFETCH(QString, note);
        const Json members = Json::array({member("Asha", dob.toStdString(), tob.toStdString(), city.toStdString())});
        const Json doc = reveal(members);
        const Json &chart = doc["fam"]["members"][0]["chart"];
        QCOMPARE(QString::fromStdString(chart["method"]["birth_utc"].get<std::string>()), utc);
        QCOMPARE(QString::fromStdString(chart["method"]["utc_offset"].get<std::string>()), offset);

        const QDateTime instant = QDateTime::fromString(utc, Qt::ISODate);
        const City place = *CityTable::builtIn().find(city);
        const astro::Chart atPlace
            = astro::natalChart(astro::julianDayUt(instant), place.latitude, place.longitude);
        const std::string lagnaShown = chart["lagna"].get<std::string>();
        QCOMPARE(lagnaShown, names::sign(atPlace.lagna, Lang{}));
        if (!lagna.isEmpty())
            QCOMPARE(QString::fromStdString(lagnaShown), lagna);

        // The member's entry in the method paragraph states the offset and how the time was read.
        const std::string method = methodParagraph(doc);
        QVERIFY2(contains(method, "(" + offset.toStdString() + " at birth"), method.c_str());
        QCOMPARE(contains(method, "skipped when clocks went forward"), note == QLatin1String("skipped"));
        QCOMPARE(contains(method, "the first occurrence was taken"), note == QLatin1String("repeated"));

        const std::string hindi = methodParagraph(reveal(members, "hi"));
        QCOMPARE(contains(hindi, "छूटे घंटे"), note == QLatin1String("skipped"));
        QCOMPARE(contains(hindi, "पहली बार"), note == QLatin1String("repeated"));
    }

    void indianClockBefore1955_data()
    {
        QTest::addColumn<QString>("city");
        QTest::addColumn<QString>("dob");
        QTest::addColumn<QString>("clock"); // the local clock named, or empty
        QTest::newRow("Mumbai, last day of Bombay Time") << "Mumbai" << "1954-12-31" << "Bombay Time";
        QTest::newRow("Mumbai, 1955") << "Mumbai" << "1955-01-01" << "";
        QTest::newRow("Thane, 1950") << "Thane" << "1950-03-03" << "Bombay Time";
        QTest::newRow("Pune, 1950") << "Pune" << "1950-03-03" << "";
        QTest::newRow("Kolkata, 1947") << "Calcutta" << "1947-12-31" << "Calcutta Time";
        QTest::newRow("Kolkata, 1948") << "Kolkata" << "1948-01-01" << "";
        QTest::newRow("Howrah, 1930") << "Howrah" << "1930-06-01" << "Calcutta Time";
        QTest::newRow("Delhi, 1930") << "Delhi" << "1930-06-01" << "";
        QTest::newRow("London, 1930") << "London" << "1930-06-01" << "";
    }
    void indianClockBefore1955()
    {
        QFETCH(QString, city);
        QFETCH(QString, dob);
        QFETCH(QString, clock);
        const Json members = Json::array({member("Asha", dob.toStdString(), "10:00", city.toStdString())});
        const std::string method = methodParagraph(reveal(members));
        QCOMPARE(contains(method, "read in Indian Standard Time"), !clock.isEmpty());
        QCOMPARE(contains(method, "Bombay Time (UTC+04:51)"), clock == QLatin1String("Bombay Time"));
        QCOMPARE(contains(method, "Calcutta Time (UTC+05:53:20)"), clock == QLatin1String("Calcutta Time"));
        const std::string hindi = methodParagraph(reveal(members, "hi"));
        QCOMPARE(contains(hindi, "भारतीय मानक समय में पढ़ा गया"), !clock.isEmpty());
    }

    void offsetText_data()
    {
        QTest::addColumn<QString>("dob");
        QTest::addColumn<QString>("offset");
        QTest::newRow("Howrah Mean Time, with seconds") << "1860-01-01" << "UTC+05:53:20";
        QTest::newRow("Indian Standard Time") << "1960-01-01" << "UTC+05:30";
    }
    void offsetText()
    {
        QFETCH(QString, dob);
        QFETCH(QString, offset);
        const Json doc = reveal(Json::array({member("Asha", dob.toStdString(), "12:00", "Kolkata")}));
        QCOMPARE(QString::fromStdString(doc["fam"]["members"][0]["chart"]["method"]["utc_offset"].get<std::string>()),
                 offset);
        QVERIFY(contains(methodParagraph(doc), "(" + offset.toStdString() + " at birth"));
    }

    void nodesAreAlwaysRetrograde()
    {
        const Json doc = reveal(Json::array({member("Asha", "1990-05-05", "06:00", "Delhi")}));
        const Json &planets = doc["fam"]["members"][0]["chart"]["planets"];
        QVERIFY(planets["Rahu"]["retro"].get<bool>());
        QVERIFY(planets["Ketu"]["retro"].get<bool>());
        QVERIFY(!planets["Sun"]["retro"].get<bool>()); // the Sun and Moon never are
        QVERIFY(!planets["Moon"]["retro"].get<bool>());
    }

    void noonEstimateIsStated_data()
    {
        QTest::addColumn<bool>("charted");
        QTest::addColumn<bool>("estimated");
        QTest::newRow("every member charted") << true << false;
        QTest::newRow("no member charted") << false << true;
        QTest::newRow("charted and estimated members") << true << true;
    }
    void noonEstimateIsStated()
    {
        QFETCH(bool, charted);
        QFETCH(bool, estimated);
        Json members = Json::array();
        if (charted)
            members.push_back(member("Asha", "1990-05-05", "06:00", "Delhi"));
        if (estimated)
            members.push_back(member("Ravi", "1988-02-02"));
        const std::string method = methodParagraph(reveal(members));
        QCOMPARE(contains(method, "Sun signs are taken at noon Indian Standard Time"), estimated);
        QCOMPARE(contains(method, "Birth times were converted to universal time"), charted);
    }
};

QTEST_GUILESS_MAIN(TestClockChanges)
#include "test_clock_changes.moc"
