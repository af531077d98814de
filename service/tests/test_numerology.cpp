// Numerology on worked examples.
#include "numerology.h"

#include <QTest>

class TestNumerology : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void nameNumbers_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("pythagorean");
        QTest::addColumn<int>("chaldean");
        // JOHN: Pythagorean 1+6+8+5 = 20 -> 2; Chaldean 1+7+5+5 = 18 -> 9.
        QTest::newRow("John") << "John" << 2 << 9;
        // ASHA VERMA: Pythagorean 1+1+8+1 + 4+5+9+4+1 = 34 -> 7; Chaldean 1+3+5+1 + 6+5+2+4+1 = 28 -> 1.
        QTest::newRow("Asha Verma") << "Asha Verma" << 7 << 1;
        // Case, spaces and punctuation do not count.
        QTest::newRow("asha-verma lower case") << "asha-verma" << 7 << 1;
        // No Latin letters: no number.
        QTest::newRow("Devanagari only") << QString::fromUtf8("आशा") << 0 << 0;
    }
    void nameNumbers()
    {
        QFETCH(QString, name);
        QFETCH(int, pythagorean);
        QFETCH(int, chaldean);
        QCOMPARE(numerology::pythagoreanNumber(name.toStdString()), pythagorean);
        QCOMPARE(numerology::chaldeanNumber(name.toStdString()), chaldean);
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
