#include "args.h"
#include "test_main.h"

#include <QTest>

class TestHostArgs : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void argumentsAfterProgram_data()
    {
        QTest::addColumn<QByteArrayList>("argv");
        QTest::addColumn<QByteArrayList>("expected");
        QTest::newRow("program only") << QByteArrayList{"/usr/bin/kalvora_desktop"} << QByteArrayList{};
        QTest::newRow("order kept")
            << QByteArrayList{"prog", "--a", "b c", ""} << QByteArrayList{"--a", "b c", ""};
        QTest::newRow("non-latin stays UTF-8")
            << QByteArrayList{"prog", "परिवार", "家族"} << QByteArrayList{"परिवार", "家族"};
        QTest::newRow("broken bytes become empty")
            << QByteArrayList{"prog", "ok", QByteArray("\xff\xfe\x80", 3), "next"}
            << QByteArrayList{"ok", "", "next"};
    }
    void argumentsAfterProgram()
    {
        QFETCH(QByteArrayList, argv);
        QFETCH(QByteArrayList, expected);
        std::vector<const char *> raw;
        for (const QByteArray &a : argv)
            raw.push_back(a.constData());
        QCOMPARE(host::argumentsAfterProgram(int(raw.size()), raw.data()), expected);
    }
};

KALVORA_TEST_MAIN(TestHostArgs)
#include "test_host_args.moc"
