// Numerology on worked examples.
#include "numerology.h"

#include <QTest>

class TestNumerology : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void nameNumbers_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("counted");
        QTest::addColumn<int>("pythagorean");
        QTest::addColumn<int>("chaldean");
        // JOHN: Pythagorean 1+6+8+5 = 20 -> 2; Chaldean 1+7+5+5 = 18 -> 9.
        QTest::newRow("John") << "John" << "John" << 2 << 9;
        // ASHA VERMA: Pythagorean 1+1+8+1 + 4+5+9+4+1 = 34 -> 7; Chaldean 1+3+5+1 + 6+5+2+4+1 = 28 -> 1.
        QTest::newRow("Asha Verma") << "Asha Verma" << "Asha Verma" << 7 << 1;
        // Case, spaces and punctuation do not count.
        QTest::newRow("asha-verma lower case") << "asha-verma" << "asha-verma" << 7 << 1;
        // Accents are folded. RENEE DSOUZA: Pythagorean 9+5+5+5+5 + 4+1+6+3+8+1 = 52 -> 7;
        // Chaldean 2+5+5+5+5 + 4+3+7+6+7+1 = 50 -> 5.
        QTest::newRow("Renée Dsouza") << QString::fromUtf8("Renée Dsouza") << "Renee Dsouza" << 7 << 5;
        // The same name typed with a combining acute accent.
        QTest::newRow("Renée decomposed") << QString::fromUtf8("Rene\u0301e Dsouza") << "Renee Dsouza" << 7 << 5;
        // ZOE: Pythagorean 8+6+5 = 19 -> 1; Chaldean 7+7+5 = 19 -> 1.
        QTest::newRow("Zoë") << QString::fromUtf8("Zoë") << "Zoe" << 1 << 1;
        // Indic scripts are transliterated. ASA VARMA: Pythagorean 1+1+1 + 4+1+9+4+1 = 22 -> 4;
        // Chaldean 1+3+1 + 6+1+2+4+1 = 19 -> 1.
        QTest::newRow("Devanagari") << QString::fromUtf8("आशा वर्मा") << "asa varma" << 4 << 1;
        // PRIYA: Pythagorean 7+9+9+7+1 = 33 -> 6; Chaldean 8+2+1+1+1 = 13 -> 4.
        QTest::newRow("Devanagari conjunct") << QString::fromUtf8("प्रिया") << "priya" << 6 << 4;
        // MURUKAN: Pythagorean 4+3+9+3+2+1+5 = 27 -> 9; Chaldean 4+6+2+6+2+1+5 = 26 -> 8.
        QTest::newRow("Tamil") << QString::fromUtf8("முருகன்") << "murukan" << 9 << 8;
        // AMITA: Pythagorean 1+4+9+2+1 = 17 -> 8; Chaldean 1+4+1+4+1 = 11 -> 2.
        QTest::newRow("Bengali") << QString::fromUtf8("অমিত") << "amita" << 8 << 2;
        // No letters in any script: no name number.
        QTest::newRow("emoji only") << QString::fromUtf8("😀🙏") << QString::fromUtf8("😀🙏") << 0 << 0;
    }
    void nameNumbers()
    {
        QFETCH(QString, name);
        QFETCH(QString, counted);
        QFETCH(int, pythagorean);
        QFETCH(int, chaldean);
        QCOMPARE(QString::fromStdString(numerology::countedSpelling(name.toStdString())), counted);
        QCOMPARE(numerology::pythagoreanNumber(name.toStdString()), pythagorean);
        QCOMPARE(numerology::chaldeanNumber(name.toStdString()), chaldean);
        QCOMPARE(numerology::hasLetters(name.toStdString()), pythagorean != 0);
    }

    void namesWithoutLetters_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("emoji") << QString::fromUtf8("🙂");
        // Devanagari digits become 1 2 3: still no letter to count.
        QTest::newRow("Devanagari digits") << QString::fromUtf8("१२३");
        QTest::newRow("digits and marks") << "42 - 7";
    }
    void namesWithoutLetters()
    {
        QFETCH(QString, name);
        QVERIFY(!numerology::hasLetters(name.toStdString()));
        QCOMPARE(numerology::pythagoreanNumber(name.toStdString()), 0);
    }

    void birthNumbers_data()
    {
        QTest::addColumn<QDate>("dob");
        QTest::addColumn<int>("birth");
        QTest::addColumn<int>("lifePath");
        // 9 Jul 1984: birth 9; life path (1+9+8+4)+(7)+(9) = 38 -> 11, a master number kept.
        QTest::newRow("1984-07-09") << QDate(1984, 7, 9) << 9 << 11;
        // 20 Jan 1980: birth 2; (1+9+8+0)+(1)+(2+0) = 21 -> 3.
        QTest::newRow("1980-01-20") << QDate(1980, 1, 20) << 2 << 3;
        // 29 Nov 1975: birth 2+9 = 11 -> 2; (22)+(2)+(11) = 35 -> 8.
        QTest::newRow("1975-11-29") << QDate(1975, 11, 29) << 2 << 8;
        // 4 Apr 2008: 10 + 4 + 4 = 18 -> 9... birth 4.
        QTest::newRow("2008-04-04") << QDate(2008, 4, 4) << 4 << 9;
    }
    void birthNumbers()
    {
        QFETCH(QDate, dob);
        QFETCH(int, birth);
        QFETCH(int, lifePath);
        QCOMPARE(numerology::birthNumber(dob), birth);
        QCOMPARE(numerology::lifePath(dob), lifePath);
    }

    void personalCycles()
    {
        const QDate dob(1984, 7, 9);
        // Personal year 2026: 9 + 7 + (2+0+2+6 = 10 -> 1) = 17 -> 8.
        QCOMPARE(numerology::personalYear(dob, 2026), 8);
        // Personal month July 2026: 8 + 7 = 15 -> 6; personal day 14 July: 6 + 14 = 20 -> 2.
        QCOMPARE(numerology::personalMonth(dob, 2026, 7), 6);
        QCOMPARE(numerology::personalDay(dob, QDate(2026, 7, 14)), 2);
        // The next year moves the cycle on by one.
        QCOMPARE(numerology::personalYear(dob, 2027), 9);
        QCOMPARE(numerology::personalYear(dob, 2028), 1);
    }

    void reduction()
    {
        QCOMPARE(numerology::reduce(38), 2);
        QCOMPARE(numerology::reduce(38, true), 11);
        QCOMPARE(numerology::reduce(22, true), 22);
        QCOMPARE(numerology::reduce(9999), 9);
        QCOMPARE(numerology::reduce(0), 0);
        QCOMPARE(numerology::digitRoot("98765 43210"), 9);
        QCOMPARE(numerology::digitRoot("ABCDE"), 0);
    }

    void luckyNumbers()
    {
        // Birth 9 (Mars) with friends 1, 2, 3 and life-path root 2.
        QCOMPARE(numerology::luckyNumbers(QDate(1984, 7, 9)), (std::vector<int>{1, 2, 3, 9}));
        QVERIFY(numerology::isEnemy(1, 8));
        QVERIFY(numerology::isEnemy(8, 1));
        QVERIFY(!numerology::isEnemy(1, 2));
    }
};

QTEST_GUILESS_MAIN(TestNumerology)
#include "test_numerology.moc"
