// Astronomy and classical rules against values known independently of this code.
#include "astro.h"
#include "scoring.h"

#include <QTest>
#include <QTimeZone>

using namespace names;

class TestAstro : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void lahiriAyanamsaAtJ2000()
    {
        // Lahiri (Chitrapaksha) ayanamsa at J2000.0 (JD 2451545.0) is 23°51′11″ = 23.853°
        // (Indian Astronomical Ephemeris tables).
        QVERIFY(qAbs(astro::lahiriAyanamsa(2451545.0) - 23.853) < 0.01);
        // It grows about 50.3″ a year: 26 years later it is 0.36° larger.
        const double later = astro::lahiriAyanamsa(2451545.0 + 26 * 365.25);
        QVERIFY(qAbs(later - 23.853 - 26 * 50.29 / 3600.0) < 0.01);
    }

    void siderealSunSign_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<int>("sign");
        // The Sun enters each sidereal sign at its sankranti, about 23-24 days after the
        // tropical ingress: Makar Sankranti ~14 Jan, Mesha ~14 Apr, Karka ~16 Jul,
        // Simha ~17 Aug, Tula ~17 Oct.
        QTest::newRow("1 Jan 2000, before Makar Sankranti") << QDate(2000, 1, 1) << 8; // Sagittarius
        QTest::newRow("20 Jan 2000, after Makar Sankranti") << QDate(2000, 1, 20) << 9; // Capricorn
        QTest::newRow("1 May 2000, after Mesha Sankranti") << QDate(2000, 5, 1) << 0; // Aries
        QTest::newRow("9 Jul 1984, before Karka Sankranti") << QDate(1984, 7, 9) << 2; // Gemini
        QTest::newRow("1 Aug 2024, before Simha Sankranti") << QDate(2024, 8, 1) << 3; // Cancer
        QTest::newRow("25 Aug 2024, after Simha Sankranti") << QDate(2024, 8, 25) << 4; // Leo
        QTest::newRow("25 Oct 2023, after Tula Sankranti") << QDate(2023, 10, 25) << 6; // Libra
    }
    void siderealSunSign()
    {
        QFETCH(QDate, date);
        QFETCH(int, sign);
        QCOMPARE(astro::signOf(astro::skyAt(noonIstJd(date)).lon[Sun]), sign);
    }

    void nakshatraOfLongitude_data()
    {
        QTest::addColumn<double>("lon");
        QTest::addColumn<int>("star");
        QTest::addColumn<int>("pada");
        // 27 stars of 13°20′ from 0° sidereal Aries, each in four padas of 3°20′.
        QTest::newRow("0° Ashwini") << 0.0 << 0 << 1;
        QTest::newRow("13°18′ end of Ashwini") << 13.3 << 0 << 4;
        QTest::newRow("13°21′ start of Bharani") << 13.35 << 1 << 1;
        QTest::newRow("53°30′ Mrigashira") << 53.5 << 4 << 1;
        QTest::newRow("96°30′ Pushya") << 96.5 << 7 << 1;
        QTest::newRow("120° Magha") << 120.0 << 9 << 1;
        QTest::newRow("359°54′ Revati") << 359.9 << 26 << 4;
        QTest::newRow("-0.5° wraps to Revati") << -0.5 << 26 << 4;
    }
    void nakshatraOfLongitude()
    {
        QFETCH(double, lon);
        QFETCH(int, star);
        QFETCH(int, pada);
        QCOMPARE(astro::nakshatraOf(lon), star);
        QCOMPARE(astro::padaOf(lon), pada);
    }

    void moonAtTheTotalLunarEclipseOf21Jan2019()
    {
        // Greatest eclipse 05:12 UT: the Moon stands opposite the Sun (Sun sidereal ~6.5°
        // Capricorn), so the Moon is ~6.5° Cancer, in Pushya (93°20′-106°40′).
        const double jd = astro::julianDayUt(QDateTime(QDate(2019, 1, 21), QTime(5, 12), Qt::UTC));
        const astro::Sky sky = astro::skyAt(jd);
        QVERIFY(qAbs(astro::normalize(sky.lon[Moon] - sky.lon[Sun]) - 180.0) < 0.5);
        QCOMPARE(astro::signOf(sky.lon[Moon]), 3);
        QCOMPARE(astro::nakshatraOf(sky.lon[Moon]), 7);
    }

    void ascendantAtSunriseIsTheSunsSign()
    {
        // At sunrise the Sun's own degree rises. Chennai (13.08 N, 80.27 E), 20 Apr 2020:
        // sunrise 05:53 IST, Sun ~7° sidereal Aries; at 06:00 the ascendant is a little past it.
        const double jd = astro::julianDayUt(QDateTime(QDate(2020, 4, 20), QTime(0, 30), Qt::UTC));
        const double asc = astro::ascendant(jd, 13.0827, 80.2707);
        const double sun = astro::skyAt(jd).lon[Sun];
        QCOMPARE(astro::signOf(asc), 0);
        QVERIFY(astro::normalize(asc - sun) < 5.0);
    }

    void historicalTimeZone_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QDateTime>("local");
        QTest::addColumn<int>("offset");
        // India kept war time (UTC+06:30) from 1942-09-01 to 1945-10-15 (IANA Asia/Kolkata).
        QTest::newRow("Kolkata in war time")
            << QByteArray("Asia/Kolkata") << QDateTime(QDate(1943, 6, 1), QTime(12, 0)) << 23400;
        QTest::newRow("Kolkata after 1945")
            << QByteArray("Asia/Kolkata") << QDateTime(QDate(1960, 6, 1), QTime(12, 0)) << 19800;
        QTest::newRow("London in summer time")
            << QByteArray("Europe/London") << QDateTime(QDate(2020, 7, 1), QTime(12, 0)) << 3600;
        QTest::newRow("Kathmandu since 1986")
            << QByteArray("Asia/Kathmandu") << QDateTime(QDate(1990, 1, 1), QTime(12, 0)) << 20700;
    }
    void historicalTimeZone()
    {
        QFETCH(QByteArray, zone);
        QFETCH(QDateTime, local);
        QFETCH(int, offset);
        const QTimeZone tz(zone);
        QVERIFY2(tz.isValid(), zone.constData());
        QCOMPARE(QDateTime(local.date(), local.time(), tz).offsetFromUtc(), offset);
    }

    void vimshottari_data()
    {
        QTest::addColumn<double>("moon");
        QTest::addColumn<double>("years");
        QTest::addColumn<int>("lord");
        // Lords from Ashwini: Ketu 7, Venus 20, Sun 6, Moon 10, Mars 7, Rahu 18, Jupiter 16,
        // Saturn 19, Mercury 17 years; the first period is cut by the part of the star passed.
        QTest::newRow("Ashwini start, at birth") << 0.0 << 0.0 << int(Ketu);
        QTest::newRow("Ashwini start, age 6.9") << 0.0 << 6.9 << int(Ketu);
        QTest::newRow("Ashwini start, age 7.1") << 0.0 << 7.1 << int(Venus);
        QTest::newRow("Ashwini half, age 3.6") << 20.0 / 3.0 << 3.6 << int(Venus);
        QTest::newRow("Bharani start, age 25") << 40.0 / 3.0 + 1e-6 << 25.0 << int(Sun);
        QTest::newRow("Bharani start, age 27") << 40.0 / 3.0 + 1e-6 << 27.0 << int(Moon);
        QTest::newRow("Revati start, age 16.9") << 360.0 - 40.0 / 3.0 + 1e-6 << 16.9 << int(Mercury);
        QTest::newRow("Revati start, age 17.1") << 360.0 - 40.0 / 3.0 + 1e-6 << 17.1 << int(Ketu);
    }
    void vimshottari()
    {
        QFETCH(double, moon);
        QFETCH(double, years);
        QFETCH(int, lord);
        const double birth = 2451545.0;
        const auto dashas = astro::vimshottari(moon, birth);
        QCOMPARE(astro::dashaLordAt(dashas, birth + years * 365.25), lord);
    }

    void nadiOfStar_data()
    {
        QTest::addColumn<int>("star");
        QTest::addColumn<int>("nadi");
        QTest::newRow("Ashwini Adi") << 0 << 0;
        QTest::newRow("Bharani Madhya") << 1 << 1;
        QTest::newRow("Krittika Antya") << 2 << 2;
        QTest::newRow("Rohini Antya") << 3 << 2;
        QTest::newRow("Ardra Adi") << 5 << 0;
        QTest::newRow("Pushya Madhya") << 7 << 1;
        QTest::newRow("Jyeshtha Adi") << 17 << 0;
        QTest::newRow("Revati Antya") << 26 << 2;
    }
    void nadiOfStar()
    {
        QFETCH(int, star);
        QFETCH(int, nadi);
        QCOMPARE(int(astro::nadiOf(star)), nadi);
    }

    void divisionalSigns_data()
    {
        QTest::addColumn<int>("varga");
        QTest::addColumn<double>("lon");
        QTest::addColumn<int>("sign");
        QTest::newRow("D9 of 0° Aries is Aries") << 9 << 0.0 << 0;
        QTest::newRow("D9 of 0° Taurus is Capricorn") << 9 << 30.0 << 9;
        QTest::newRow("D9 of 29° Leo is Sagittarius") << 9 << 149.0 << 8;
        QTest::newRow("D2 of 10° Aries is Leo") << 2 << 10.0 << 4;
        QTest::newRow("D2 of 10° Taurus is Cancer") << 2 << 40.0 << 3;
        QTest::newRow("D3 of 25° Aries is Sagittarius") << 3 << 25.0 << 8;
        QTest::newRow("D30 of 7° Aries is Aquarius") << 30 << 7.0 << 10;
        QTest::newRow("D30 of 7° Taurus is Virgo") << 30 << 37.0 << 5;
    }
    void divisionalSigns()
    {
        QFETCH(int, varga);
        QFETCH(double, lon);
        QFETCH(int, sign);
        QCOMPARE(astro::vargaSign(varga, lon), sign);
    }

    void taraCountsFromTheBirthStar()
    {
        QCOMPARE(astro::taraOf(3, 3), 0); // same star: Janma
        QCOMPARE(astro::taraOf(3, 4), 1); // next: Sampat
        QCOMPARE(astro::taraOf(3, 12), 0); // tenth star starts the second round
        QCOMPARE(astro::taraOf(26, 7), 8); // wraps through Ashwini
    }

    void dignities()
    {
        QCOMPARE(astro::dignity(Sun, 10.0), 1.0); // exalted in Aries
        QCOMPARE(astro::dignity(Sun, 190.0), 0.1); // debilitated in Libra
        QCOMPARE(astro::dignity(Jupiter, 93.0), 1.0); // exalted in Cancer
        QCOMPARE(astro::dignity(Saturn, 325.0), 0.75); // 25° Aquarius: own sign, past moolatrikona
        QCOMPARE(astro::dignity(Saturn, 305.0), 0.85); // 5° Aquarius: moolatrikona
    }
};

QTEST_GUILESS_MAIN(TestAstro)
#include "test_astro.moc"
