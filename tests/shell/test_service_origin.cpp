#include "api/service_origin.h"
#include "test_main.h"

#include <QTest>

class TestServiceOrigin : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void resolve_data()
    {
        QTest::addColumn<QString>("override");
        QTest::addColumn<QString>("origin");
        QTest::addColumn<bool>("warns");
        const QString def = QStringLiteral("https://api.orvela.in");
        QTest::newRow("no override") << "" << def << false;
        QTest::newRow("blank override") << "   " << def << false;
        QTest::newRow("https elsewhere") << "https://staging.example.org" << "https://staging.example.org" << false;
        QTest::newRow("https with port, trailing slash")
            << "https://staging.example.org:8443/" << "https://staging.example.org:8443" << false;
        QTest::newRow("http loopback v4") << "http://127.0.0.1:5055" << "http://127.0.0.1:5055" << false;
        QTest::newRow("http loopback 127/8") << "http://127.4.5.6:80" << "http://127.4.5.6:80" << false;
        QTest::newRow("http localhost") << "http://localhost:9000" << "http://localhost:9000" << false;
        QTest::newRow("http loopback v6") << "http://[::1]:9000" << "http://[::1]:9000" << false;
        QTest::newRow("http private address refused") << "http://192.168.1.5:8080" << def << true;
        QTest::newRow("http public host refused") << "http://api.example.org" << def << true;
        QTest::newRow("host that only starts like loopback") << "http://127.0.0.1.example.org" << def << true;
        QTest::newRow("host that only starts like localhost") << "http://localhost.example.org" << def << true;
        QTest::newRow("host that only ends like localhost") << "http://notlocalhost:9000" << def << true;
        QTest::newRow("other scheme refused") << "ftp://127.0.0.1" << def << true;
        QTest::newRow("path refused") << "https://example.org/api" << def << true;
        QTest::newRow("credentials refused") << "https://user:pw@example.org" << def << true;
        QTest::newRow("not a url") << "not a url" << def << true;
    }
    void resolve()
    {
        QFETCH(QString, override);
        QFETCH(QString, origin);
        QFETCH(bool, warns);
        const auto resolved = serviceorigin::resolve(QStringLiteral("https://api.orvela.in"), override);
        QCOMPARE(resolved.origin, origin);
        QCOMPARE(!resolved.warning.isEmpty(), warns);
    }
};

KALVORA_TEST_MAIN(TestServiceOrigin)
#include "test_service_origin.moc"
