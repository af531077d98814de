// The AI polish of a reading: the facts and the language reach an OpenAI-compatible backend,
// its text comes back, and a missing, slow, failing or oversized backend gives the answer the
// application reads as such.
#include "fake_chat_backend.h"
#include "report_test_support.h"

#include "ai_routes.h"
#include "json_util.h"

#include <QCoreApplication>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>

#include <future>

class TestAi : public QObject {
    Q_OBJECT

    FakeChatBackend backend;
    QTemporaryDir dataDir;

    AiSettings settings(std::chrono::milliseconds limit = std::chrono::seconds(20)) const
    {
        AiSettings s;
        s.url = QUrl(QStringLiteral("http://127.0.0.1:%1/v1/chat/completions").arg(backend.port()));
        s.model = QStringLiteral("family-model");
        s.key = "sk-test-123";
        s.timeLimit = limit;
        return s;
    }

    static QByteArray form(const QString &facts, const QString &lang)
    {
        QUrlQuery q;
        q.addQueryItem(QStringLiteral("kind"), QStringLiteral("Family Kalvora reading"));
        q.addQueryItem(QStringLiteral("facts"), QString(facts).replace(QLatin1Char('+'), QStringLiteral("%2B")));
        q.addQueryItem(QStringLiteral("lang"), lang);
        return q.toString(QUrl::FullyEncoded).toUtf8().replace("%20", "+");
    }

    // Asks on a thread of its own, as the service's answer threads do, while this thread
    // serves the fake backend.
    Json ask(AiRoutes &routes, const QByteArray &body, int *status = nullptr)
    {
        Json out;
        askInto(routes, body, status, &out);
        return out;
    }
    void askInto(AiRoutes &routes, const QByteArray &body, int *status, Json *out)
    {
        ServiceRequest r;
        r.method = "POST";
        r.path = QStringLiteral("/ai/reading");
        r.body = body;
        r.contentType = "application/x-www-form-urlencoded";
        auto done = std::async(std::launch::async, [&] { return routes.answer(r); });
        QTRY_VERIFY_WITH_TIMEOUT(done.wait_for(std::chrono::seconds(0)) == std::future_status::ready, 30000);
        const auto reply = done.get();
        QVERIFY(reply);
        if (status)
            *status = reply->status;
        *out = Json::parse(reply->body.toStdString(), nullptr, false);
    }

private Q_SLOTS:
    void init()
    {
        backend.mode = FakeChatBackend::Mode::Answer;
        backend.asked.clear();
    }

    void noBackendSaysNoKey_data()
    {
        QTest::addColumn<QString>("address");
        QTest::newRow("no address") << QString();
        QTest::newRow("hosted, without a key") << QStringLiteral("https://ai.example.org/v1");
    }
    void noBackendSaysNoKey()
    {
        QFETCH(QString, address);
        qunsetenv("KALVORA_AI_KEY");
        auto s = AiSettings::fromOptions(address, {}, dataDir.path());
        QVERIFY(std::holds_alternative<AiSettings>(s));
        AiRoutes routes(std::get<AiSettings>(s));
        int status = 0;
        const Json answer = ask(routes, form(QStringLiteral("Family Kalvora Dec 2026: collective 29.8/40."), QStringLiteral("en")), &status);
        QCOMPARE(status, 200);
        JSON_COMPARE(answer, Json({{"ok", false}, {"error", "no_key"}}));
    }

    // The prompt carries the facts and the language; the backend's text is the answer.
    void factsAndLanguageReachTheBackend()
    {
        AiRoutes routes(settings());
        backend.answerText = "  आपका परिवार आध्यात्म में सबसे प्रबल है।\n\nA second paragraph.  ";
        const QString facts = QStringLiteral("Family Kalvora Dec 2026: collective 29.8/40 (Favourable). Asha Verma: "
                                             "37.6/40; lagna Aquarius; Health 9.8 + extra & more");
        const Json answer = ask(routes, form(facts, QStringLiteral("mr")));
        JSON_COMPARE(answer["ok"], Json(true));
        JSON_COMPARE(answer["text"], Json("आपका परिवार आध्यात्म में सबसे प्रबल है।\n\nA second paragraph."));

        QCOMPARE(backend.asked.size(), 1);
        const auto &asked = backend.asked.first();
        QVERIFY(asked.head.startsWith("POST /v1/chat/completions "));
        QVERIFY(asked.head.contains("Authorization: Bearer sk-test-123"));
        const Json sent = Json::parse(asked.body.toStdString(), nullptr, false);
        JSON_COMPARE(sent["model"], Json("family-model"));
        QCOMPARE(sent["messages"].size(), 2u);
        const std::string everything = sent["messages"].dump(-1, ' ', false);
        QVERIFY2(sent["messages"][1]["content"].get<std::string>().find(facts.toStdString()) != std::string::npos,
                 everything.c_str());
        QVERIFY(everything.find("Marathi") != std::string::npos);
        QVERIFY(everything.find("(mr)") != std::string::npos || everything.find("code mr") != std::string::npos);
        QVERIFY(everything.find("Family Kalvora reading") != std::string::npos);
    }

    void backendFailures_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QByteArray>("error");
        QTest::newRow("status 500") << int(FakeChatBackend::Mode::Fail) << QByteArray("unavailable");
        QTest::newRow("slow") << int(FakeChatBackend::Mode::Silent) << QByteArray("timeout");
        QTest::newRow("oversized") << int(FakeChatBackend::Mode::Huge) << QByteArray("too_large");
        QTest::newRow("not JSON") << int(FakeChatBackend::Mode::NotJson) << QByteArray("unavailable");
    }
    void backendFailures()
    {
        QFETCH(int, mode);
        QFETCH(QByteArray, error);
        backend.mode = FakeChatBackend::Mode(mode);
        AiRoutes routes(settings(std::chrono::milliseconds(1500)));
        int status = 0;
        const Json answer = ask(routes, form(QStringLiteral("Family Kalvora: collective 20/40."), QStringLiteral("hi")), &status);
        QCOMPARE(status, 200);
        JSON_COMPARE(answer["ok"], Json(false));
        JSON_COMPARE(answer["error"], Json(error.toStdString()));
        QVERIFY(!answer.contains("text"));
    }

    void emptyAnswerIsUnavailable()
    {
        backend.answerText = "   ";
        AiRoutes routes(settings());
        JSON_COMPARE(ask(routes, form(QStringLiteral("facts"), QStringLiteral("en")))["error"], Json("unavailable"));
    }

    void refusedForms_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::newRow("no facts") << QByteArray("kind=Family+Kalvora+reading&lang=en") << 422;
        QTest::newRow("blank facts") << QByteArray("kind=x&facts=+++&lang=en") << 422;
        QTest::newRow("unknown language") << QByteArray("kind=x&facts=abc&lang=xx") << 422;
        QTest::newRow("facts too long") << QByteArray("kind=x&lang=en&facts=") + QByteArray(9000, 'a') << 413;
    }
    void refusedForms()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        AiRoutes routes(settings());
        int got = 0;
        const Json answer = ask(routes, body, &got);
        QCOMPARE(got, status);
        JSON_COMPARE(answer["ok"], Json(false));
        QVERIFY(backend.asked.isEmpty());
    }

    void settingsFromOptions_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("url");
        QTest::newRow("local server, base") << QStringLiteral("http://127.0.0.1:8080/v1") << true
                                            << QStringLiteral("http://127.0.0.1:8080/v1/chat/completions");
        QTest::newRow("localhost, full") << QStringLiteral("http://localhost:9/v1/chat/completions/") << true
                                         << QStringLiteral("http://localhost:9/v1/chat/completions");
        QTest::newRow("hosted https") << QStringLiteral("https://ai.example.org/v1") << true
                                      << QStringLiteral("https://ai.example.org/v1/chat/completions");
        QTest::newRow("plain http elsewhere") << QStringLiteral("http://ai.example.org/v1") << false << QString();
        QTest::newRow("plain http on the network") << QStringLiteral("http://192.168.1.5:8080/v1") << false << QString();
        QTest::newRow("key in the address") << QStringLiteral("https://me:secret@ai.example.org/v1") << false << QString();
        QTest::newRow("other scheme") << QStringLiteral("ftp://127.0.0.1/v1") << false << QString();
    }
    void settingsFromOptions()
    {
        QFETCH(QString, address);
        QFETCH(bool, accepted);
        QFETCH(QString, url);
        const auto s = AiSettings::fromOptions(address, QStringLiteral("m"), dataDir.path());
        QCOMPARE(std::holds_alternative<AiSettings>(s), accepted);
        if (accepted)
            QCOMPARE(std::get<AiSettings>(s).url.toString(), url);
    }

    // The key comes from the environment, else from the data folder's file.
    void keyFromEnvironmentOrFile()
    {
        QFile file(dataDir.filePath(QStringLiteral("ai_key")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("sk-from-file\n");
        file.close();
        qunsetenv("KALVORA_AI_KEY");
        auto s = AiSettings::fromOptions(QStringLiteral("https://ai.example.org/v1"), {}, dataDir.path());
        QCOMPARE(std::get<AiSettings>(s).key, QByteArray("sk-from-file"));
        QVERIFY(std::get<AiSettings>(s).configured());
        qputenv("KALVORA_AI_KEY", "sk-from-env");
        s = AiSettings::fromOptions(QStringLiteral("https://ai.example.org/v1"), {}, dataDir.path());
        QCOMPARE(std::get<AiSettings>(s).key, QByteArray("sk-from-env"));
        qunsetenv("KALVORA_AI_KEY");
        QFile::remove(file.fileName());
    }

    // The service program asks the backend given by its options, and never prints the key.
    void serviceUsesItsOptions()
    {
        QProcess service;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("KALVORA_AI_KEY"), QStringLiteral("sk-secret-777"));
        service.setProcessEnvironment(env);
        service.setProgram(QStringLiteral(REFSERVICE_BIN));
        service.setArguments({QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--data"),
                              dataDir.filePath(QStringLiteral("svc")), QStringLiteral("--ai-url"),
                              QStringLiteral("http://127.0.0.1:%1/v1").arg(backend.port()), QStringLiteral("--ai-model"),
                              QStringLiteral("local-model")});
        service.start();
        QVERIFY(service.waitForStarted(5000));
        QTRY_VERIFY_WITH_TIMEOUT(service.canReadLine(), 10000);
        const QByteArray line = service.readLine().trimmed();
        QVERIFY2(line.startsWith("listening on 127.0.0.1:"), line.constData());
        const int port = line.mid(line.lastIndexOf(':') + 1).toInt();

        backend.answerText = "From the local model.";
        QNetworkAccessManager nam;
        QNetworkRequest req(QUrl(QStringLiteral("http://127.0.0.1:%1/ai/reading").arg(port)));
        req.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
        QNetworkReply *reply = nam.post(req, form(QStringLiteral("collective 29.8/40"), QStringLiteral("ta")));
        if (!reply->isFinished())
            QVERIFY(QSignalSpy(reply, &QNetworkReply::finished).wait(30000));
        const Json answer = Json::parse(reply->readAll().toStdString(), nullptr, false);
        JSON_COMPARE(answer, Json({{"ok", true}, {"text", "From the local model."}}));
        QCOMPARE(backend.asked.size(), 1);
        QVERIFY(backend.asked.first().head.contains("Bearer sk-secret-777"));
        QVERIFY(backend.asked.first().body.contains("\"local-model\""));
        reply->deleteLater();

        service.terminate();
        QVERIFY(service.waitForFinished(10000));
        const QByteArray output = service.readAll() + service.readAllStandardError();
        QVERIFY(!output.contains("sk-secret-777"));
    }
};

QTEST_GUILESS_MAIN(TestAi)
#include "test_ai.moc"
