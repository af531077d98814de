// The sign-in state against the scripted fake service, a real preferences
// store in a temporary folder and an in-memory token vault: what the login
// sends, how its answers end, what is kept where, and the account fetch.

#include "fake_service.h"
#include "link/memory_token_vault.h"
#include "link/nyro_access.h"
#include "nyro_outcome.h"
#include "storage/preferences.h"
#include "test_main.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using testsupport::FakeReply;
using testsupport::FakeService;
using testsupport::settle;
using Json = jsonread::Json;
using Mode = FakeReply::Mode;

namespace {

const QByteArray loginPath = NyroAccess::loginPath.toUtf8();
const QByteArray accountPath = NyroAccess::accountPath.toUtf8();
const QString unreachable = QStringLiteral("Could not reach the server. Check your internet connection.");

FakeReply accountAnswer()
{
    return FakeReply::json(200, Json{{"ok", true}, {"customer", {{"id", 42}, {"name", "Asha Rao"}}}});
}

} // namespace

class TestNyroAccess : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    std::unique_ptr<FakeService> m_fake;
    std::unique_ptr<Preferences> m_prefs;
    std::unique_ptr<NyroAccess> m_access;
    MemoryTokenVault *m_vault = nullptr;
    int m_run = 0;

    // A fresh state over a fresh store; the vault starts with `kept`.
    void fresh(std::optional<QString> kept = std::nullopt)
    {
        m_access.reset();
        m_prefs = std::make_unique<Preferences>(m_dir.filePath(QStringLiteral("p%1.sqlite").arg(++m_run)));
        auto vault = std::make_unique<MemoryTokenVault>();
        if (kept)
            settle(vault->write(*kept));
        m_vault = vault.get();
        m_access = std::make_unique<NyroAccess>(m_fake->origin(), std::move(vault), m_prefs.get());
    }

    std::optional<QString> pref(const QString &key)
    {
        return settle(m_prefs->getString(key)).value.value_or(std::nullopt);
    }

private Q_SLOTS:
    void init()
    {
        m_fake = std::make_unique<FakeService>();
        QVERIFY(m_fake->listen());
    }
    void cleanup()
    {
        m_access.reset();
        m_prefs.reset();
    }

    void loginIsTrimmedPasswordAsTyped_data()
    {
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("spaces around the login")
            << "  asha@example.in \t"
            << "s3cret"
            << QByteArray(R"({"store":"quelvari","login":"asha@example.in","password":"s3cret"})");
        QTest::newRow("spaces in the password kept")
            << "9876543210"
            << " pass word "
            << QByteArray(R"({"store":"quelvari","login":"9876543210","password":" pass word "})");
    }
    void loginIsTrimmedPasswordAsTyped()
    {
        QFETCH(QString, login);
        QFETCH(QString, password);
        QFETCH(QByteArray, body);
        fresh();
        m_fake->route("POST", loginPath, FakeReply::json(200, Json{{"ok", true}, {"token", "tok-9"}}));
        m_fake->route("GET", accountPath, accountAnswer());
        settle(m_access->init());

        const auto out = settle(m_access->signIn(login, password));
        QVERIFY(out.ok());
        QCOMPARE(out.value->has_value(), false);
        const auto sent = m_fake->requestsTo(loginPath).value(0);
        QCOMPARE(sent.body, body);
        QCOMPARE(sent.header("Content-Type"), QByteArray("application/json"));
        QVERIFY(!sent.hasHeader("Authorization"));

        // Signed in: the token in the vault only, the record fetched with it.
        QVERIFY(m_access->isSignedIn());
        QCOMPARE(m_vault->kept(), std::optional<QString>("tok-9"));
        QCOMPARE(m_fake->requestsTo(accountPath).value(0).header("Authorization"),
                 QByteArray("Bearer tok-9"));
        QCOMPARE(m_access->customerName(), QString("Asha Rao"));
        QCOMPARE(m_access->who(), QString("42"));
        QVERIFY(!pref(NyroAccess::tokenKey));
        QVERIFY(!pref(NyroAccess::infoKey).value_or(QString()).contains("tok-9"));
        QVERIFY(pref(NyroAccess::infoKey).value_or(QString()).contains("Asha Rao"));
        QVERIFY(!m_access->busy());
    }

    void loginOutcomes_data()
    {
        QTest::addColumn<FakeReply>("reply");
        QTest::addColumn<QString>("error");
        QTest::newRow("refused with a message")
            << FakeReply::json(200, Json{{"ok", false}, {"error", "Wrong password"}}) << "Wrong password";
        QTest::newRow("refused without a message")
            << FakeReply::json(200, Json{{"ok", false}}) << "Could not sign in.";
        QTest::newRow("refused with status 401")
            << FakeReply::json(401, Json{{"ok", false}, {"error", "No such account"}}) << "No such account";
        QTest::newRow("ok only as the JSON value true")
            << FakeReply::json(200, Json{{"ok", "true"}, {"token", "t"}}) << "Could not sign in.";
        QTest::newRow("html page") << FakeReply::raw(502, "<html></html>", "text/html") << unreachable;
        QTest::newRow("no connection") << FakeReply::of(Mode::Drop) << unreachable;
    }
    void loginOutcomes()
    {
        QFETCH(FakeReply, reply);
        QFETCH(QString, error);
        fresh();
        m_fake->route("POST", loginPath, reply);
        settle(m_access->init());
        QSignalSpy notified(m_access.get(), &NyroAccess::changed);

        const auto out = settle(m_access->signIn("a@b.in", "pw"));
        QVERIFY(out.ok());
        QCOMPARE(out.value->value_or(QString()), error);
        QCOMPARE(m_access->errorText(), error);
        QVERIFY(!m_access->isSignedIn());
        QVERIFY(!m_access->busy());
        QVERIFY(!m_vault->kept());
        QVERIFY(notified.size() >= 2); // busy, then the outcome
    }

    void formChecksItsFields_data()
    {
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("password");
        QTest::newRow("empty login") << ""
                                     << "pw";
        QTest::newRow("blank login") << "   "
                                     << "pw";
        QTest::newRow("empty password") << "a@b.in"
                                        << "";
    }
    void formChecksItsFields()
    {
        QFETCH(QString, login);
        QFETCH(QString, password);
        fresh();
        settle(m_access->init());
        m_access->submit(login, password);
        QCOMPARE(m_access->errorText(), NyroAccess::missingFieldsMessage());
        QVERIFY(!m_access->busy());
        QTest::qWait(50);
        QCOMPARE(m_fake->countTo(loginPath), 0);
    }

    void keptTokenAtStart_data()
    {
        QTest::addColumn<FakeReply>("account");
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<QString>("name");
        QTest::newRow("401 signs out") << FakeReply::json(401, Json{{"error", "expired"}}) << false << "";
        QTest::newRow("record taken") << accountAnswer() << true << "Asha Rao";
        QTest::newRow("server error keeps the kept record")
            << FakeReply::json(500, Json{{"error", "down"}}) << true << "Old Name";
        QTest::newRow("no connection keeps it") << FakeReply::of(Mode::Drop) << true << "Old Name";
        QTest::newRow("ok not true keeps it")
            << FakeReply::json(200, Json{{"ok", false}}) << true << "Old Name";
    }
    void keptTokenAtStart()
    {
        QFETCH(FakeReply, account);
        QFETCH(bool, signedIn);
        QFETCH(QString, name);
        fresh(QStringLiteral("kept-tok"));
        settle(m_prefs->setString(NyroAccess::infoKey, R"({"customer":{"id":7,"name":"Old Name"}})"));
        m_fake->route("GET", accountPath, account);

        settle(m_access->init());
        QVERIFY(m_access->loaded());
        // Qt sends a GET once more when the connection drops unanswered.
        QTRY_VERIFY(m_fake->countTo(accountPath) >= 1);
        QCOMPARE(m_fake->requestsTo(accountPath).value(0).header("Authorization"),
                 QByteArray("Bearer kept-tok"));
        QTRY_COMPARE(m_access->isSignedIn(), signedIn);
        QTRY_COMPARE(m_access->customerName(), name);
        if (!signedIn) {
            QTRY_VERIFY(!pref(NyroAccess::infoKey));
            QVERIFY(!m_vault->kept());
        }
    }

    void plainTokenMovesToTheVault()
    {
        fresh();
        settle(m_prefs->setString(NyroAccess::tokenKey, "plain-tok"));
        m_fake->route("GET", accountPath, accountAnswer());

        settle(m_access->init());
        QVERIFY(m_access->isSignedIn());
        QCOMPARE(m_vault->kept(), std::optional<QString>("plain-tok"));
        QVERIFY(!pref(NyroAccess::tokenKey));
        QTRY_COMPARE(m_access->customerName(), QString("Asha Rao"));
        QVERIFY(!settle(m_prefs->keys()).value.value_or(QStringList()).contains(NyroAccess::tokenKey));
    }

    void signOutForgetsEverything()
    {
        fresh();
        m_fake->route("POST", loginPath, FakeReply::json(200, Json{{"ok", true}, {"token", "tok"}}));
        m_fake->route("GET", accountPath, accountAnswer());
        settle(m_access->init());
        settle(m_access->signIn("a", "b"));
        QVERIFY(m_access->isSignedIn());
        QVERIFY(pref(NyroAccess::infoKey));

        settle(m_access->signOut());
        QVERIFY(!m_access->isSignedIn());
        QVERIFY(!m_vault->kept());
        QVERIFY(!pref(NyroAccess::infoKey));
        QVERIFY(!pref(NyroAccess::tokenKey));
        QCOMPARE(m_access->customerName(), QString());
    }
};

KALVORA_TEST_MAIN(TestNyroAccess)
#include "test_nyro_access.moc"
