// The account side of the service: the account store (logins, failures, tokens) and the
// account endpoints as the apps and a browser use them, answered in-process; the command
// line that creates accounts, as a program.
#include "account_routes.h"
#include "account_store.h"
#include "json_util.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <sodium.h>

#include <memory>

using namespace std::chrono_literals;

namespace {

const QString password = QStringLiteral("  open sesame ");

Json parse(const QByteArray &body)
{
    return Json::parse(body.constData(), body.constData() + body.size(), nullptr, false);
}

QByteArray compact(const Json &j)
{
    return QByteArray::fromStdString(compactText(j));
}

} // namespace

class TestAccounts : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Each test function gets a fresh numbered folder, because init runs before every test.
    int m_run = 0;
    // Fake clock in seconds, handed to the store through options.now, so tests move time forward
    // without sleeping.
    qint64 m_now = 1'800'000'000;
    std::shared_ptr<AccountStore> m_store;
    std::unique_ptr<AccountRoutes> m_routes;

    ServiceReply call(const QByteArray &method, const QString &path, const QByteArray &body = {},
                      const QByteArray &token = {}, const QByteArray &contentType = "application/json")
    {
        ServiceRequest request;
        request.method = method;
        request.path = path;
        request.body = body;
        request.contentType = contentType;
        if (!token.isEmpty())
            request.authorization = "Bearer " + token;
        const auto reply = m_routes->answer(request);
        // A path the routes do not serve becomes a 404 here.
        return reply ? *reply : ServiceReply(404, "not served");
    }

    ServiceReply login(const QString &login, const QString &pass)
    {
        return call("POST", AccountRoutes::loginPath,
                    compact(Json{{"store", "quelvari"}, {"login", login.toStdString()}, {"password", pass.toStdString()}}));
    }

    // Gives an empty token when the login fails.
    QByteArray tokenFor(const QString &who)
    {
        const Json answer = parse(login(who, password).body);
        return QByteArray::fromStdString(answer.value("token", std::string()));
    }

    Json sync(const QByteArray &token, const Json &since, const Json &changes, int *status = nullptr)
    {
        Json body = Json::object();
        body["since"] = since;
        body["changes"] = changes;
        const ServiceReply reply = call("POST", AccountRoutes::syncPath, compact(body), token);
        if (status)
            *status = reply.status;
        return parse(reply.body);
    }

    static Json put(const char *kind, const char *key, Json data)
    {
        return Json{{"kind", kind}, {"key", key}, {"data", std::move(data)}};
    }
    static Json removal(const char *kind, const char *key)
    {
        // A deletion sends null data together with the deleted flag.
        return Json{{"kind", kind}, {"key", key}, {"data", nullptr}, {"deleted", true}};
    }
    // "kind/key" of each document of an answer, "-" marking a deletion.
    static QStringList names(const Json &answer)
    {
        QStringList out;
        for (const Json &doc : answer.at("docs")) {
            const bool gone = doc.value("deleted", false);
            QString name = QString::fromStdString(doc.at("kind").get<std::string>() + "/"
                                                  + doc.at("key").get<std::string>());
            if (gone) {
                // A tombstone still carrying data is marked, so the list comparison fails in a way
                // that can be seen.
                if (!doc.at("data").is_null())
                    name += QStringLiteral("(data!)");
                name.prepend(QLatin1Char('-'));
            }
            out << name;
        }
        return out;
    }

private Q_SLOTS:
    void init()
    {
        // sodium_init returns 0 on first success and 1 when already initialized, and both are
        // accepted.
        QVERIFY(sodium_init() >= 0);
        AccountStore::Options options;
        // The cheapest hashes: the tests check behaviour, not cost.
        options.opsLimit = crypto_pwhash_OPSLIMIT_MIN;
        options.memLimit = crypto_pwhash_MEMLIMIT_MIN;
        options.now = [this] { return m_now; };
        const QString dir = m_dir.filePath(QString::number(++m_run));
        QVERIFY(QDir().mkpath(dir));
        m_store = std::make_shared<AccountStore>(dir + QStringLiteral("/accounts.sqlite"), options);
        QVERIFY(m_store->isOpen());
        m_routes = std::make_unique<AccountRoutes>(m_store, dir);
        // Accounts are created with an untrimmed mixed-case email and a phone number with spaces.
        // The login cases below show that logins are matched trimmed and case-insensitively, while
        // the password, with its surrounding spaces, must match exactly.
        QVERIFY(std::holds_alternative<qint64>(
            m_store->createAccount(QStringLiteral("  Asha@Example.org "), QStringLiteral("Asha Rao"), password)));
        QVERIFY(std::holds_alternative<qint64>(
            m_store->createAccount(QStringLiteral("+91 98450 00000"), QStringLiteral("Ravi"), password)));
    }

    void loginOutcomes_data()
    {
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("ok");
        QTest::newRow("as created") << "  Asha@Example.org " << password << true;
        QTest::newRow("trimmed, other case") << "asha@example.ORG" << password << true;
        QTest::newRow("phone") << "+91 98450 00000" << password << true;
        QTest::newRow("password trimmed") << "asha@example.org" << password.trimmed() << false;
        QTest::newRow("wrong password") << "asha@example.org" << "open sesame!" << false;
        QTest::newRow("unknown login") << "nobody@example.org" << password << false;
    }
    void loginOutcomes()
    {
        QFETCH(QString, login);
        QFETCH(QString, password);
        QFETCH(bool, ok);
        const ServiceReply reply = this->login(login, password);
        const Json answer = parse(reply.body);
        QCOMPARE(answer.value("ok", false), ok);
        if (ok) {
            QCOMPARE(reply.status, 200);
            const std::string token = answer.at("token").get<std::string>();
            // 256 bits in unpadded base64 take ceil(256 / 6) = 43 characters.
            QVERIFY(token.size() >= 43); // 256 random bits
            QVERIFY(m_store->accountForToken(QByteArray::fromStdString(token)).has_value());
        } else {
            // The same answer whether the login exists or not.
            QCOMPARE(reply.status, 401);
            QCOMPARE(QString::fromStdString(answer.at("error").get<std::string>()), AccountStore::wrongLogin);
            QVERIFY(!answer.contains("token"));
        }
    }

    void tokensAreRandomAndKeptHashed()
    {
        const QByteArray a = tokenFor(QStringLiteral("asha@example.org"));
        const QByteArray b = tokenFor(QStringLiteral("asha@example.org"));
        QVERIFY(!a.isEmpty());
        QVERIFY(a != b);
        // SQLite may hold recent writes only in the -wal file, so both files are searched for the
        // raw token and password.
        QFile file(m_dir.filePath(QString::number(m_run) + QStringLiteral("/accounts.sqlite")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray raw = file.readAll();
        QFile wal(file.fileName() + QStringLiteral("-wal"));
        const QByteArray log = wal.open(QIODevice::ReadOnly) ? wal.readAll() : QByteArray();
        QVERIFY(!raw.contains(a) && !log.contains(a));
        QVERIFY(!raw.contains(password.toUtf8()) && !log.contains(password.toUtf8()));
        // A stored Argon2id hash string shows the password is kept only as a hash.
        QVERIFY((raw + log).contains("$argon2id$"));
    }

    // Failed logins lock that login for a growing while; a locked login is refused even with
    // the right password; other logins go on. The store tells the lock it imposes.
    void failuresLockTheLogin()
    {
        const QString asha = QStringLiteral("asha@example.org");
        // The first three failures add no wait.
        for (int i = 0; i < 3; ++i) {
            const auto outcome = m_store->logIn(asha, QStringLiteral("guess"));
            QVERIFY(!outcome.token);
            QCOMPARE(outcome.wait, 0s);
        }
        // Differently spaced and cased, this is the same login, so it is the fourth failure and
        // brings the first lock.
        auto outcome = m_store->logIn(QStringLiteral(" ASHA@example.org"), QStringLiteral("guess"));
        QCOMPARE(outcome.error, AccountStore::wrongLogin);
        const auto first = outcome.wait;
        QVERIFY(first > 0s);
        QCOMPARE(m_store->lockFor(asha), first);

        outcome = m_store->logIn(asha, password);
        QVERIFY(!outcome.token);
        QVERIFY(outcome.locked);
        QCOMPARE(outcome.error, AccountStore::lockedLogin);
        const ServiceReply refused = login(asha, password);
        // Over HTTP a locked login gets 429 with a Retry-After header.
        QCOMPARE(refused.status, 429);
        QVERIFY(std::any_of(refused.headers.begin(), refused.headers.end(),
                            [](const auto &h) { return h.first == "Retry-After"; }));
        // Another login is not held up.
        QVERIFY(m_store->logIn(QStringLiteral("+91 98450 00000"), password).token);

        // Once the lock has run out, the next failure is judged again rather than refused, and it
        // brings a longer wait.
        m_now += first.count();
        outcome = m_store->logIn(asha, QStringLiteral("guess"));
        QVERIFY(!outcome.locked);
        QVERIFY(outcome.wait > first);
        m_now += outcome.wait.count();
        QVERIFY(m_store->logIn(asha, password).token);
        // Success forgives the failures.
        QCOMPARE(m_store->logIn(asha, QStringLiteral("guess")).wait, 0s);

        // An unknown login is locked the same way, so locks tell nothing either.
        for (int i = 0; i < 3; ++i)
            m_store->logIn(QStringLiteral("nobody"), QStringLiteral("x"));
        // An unknown login gets the same first lock after the same number of failures.
        QCOMPARE(m_store->logIn(QStringLiteral("nobody"), QStringLiteral("x")).wait, first);
    }

    void accountRecord_data()
    {
        QTest::addColumn<QByteArray>("authorization");
        QTest::addColumn<qint64>("later");
        QTest::addColumn<int>("status");
        QTest::newRow("valid") << QByteArray("Bearer {token}") << qint64(0) << 200;
        // Together with the expired case, these show the token lifetime lies between one day and
        // 31 days.
        QTest::newRow("still valid a day later") << QByteArray("Bearer {token}") << qint64(86400) << 200;
        QTest::newRow("missing") << QByteArray() << qint64(0) << 401;
        QTest::newRow("unknown") << QByteArray("Bearer AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA") << qint64(0) << 401;
        QTest::newRow("not bearer") << QByteArray("Basic {token}") << qint64(0) << 401;
        QTest::newRow("expired") << QByteArray("Bearer {token}") << qint64(31 * 86400) << 401;
    }
    void accountRecord()
    {
        QFETCH(QByteArray, authorization);
        QFETCH(qint64, later);
        QFETCH(int, status);
        const QByteArray token = tokenFor(QStringLiteral("asha@example.org"));
        m_now += later;
        ServiceRequest request;
        request.method = "GET";
        request.path = AccountRoutes::mePath;
        // "{token}" is replaced by the token just issued.
        request.authorization = authorization.replace("{token}", token);
        // The me path is always served, so the reply can be dereferenced.
        const ServiceReply reply = *m_routes->answer(request);
        QCOMPARE(reply.status, status);
        const Json answer = parse(reply.body);
        if (status == 200) {
            QVERIFY(answer.at("ok") == Json(true));
            QVERIFY(answer.at("customer").at("name") == Json("Asha Rao"));
            QVERIFY(answer.at("customer").at("id").is_number_integer());
            // The login comes back trimmed but with its case as created.
            QVERIFY(answer.at("customer").at("login") == Json("Asha@Example.org"));
        } else {
            QVERIFY(answer.at("ok") == Json(false));
            // The sync is refused alike.
            int syncStatus = 0;
            ServiceRequest again = request;
            again.method = "POST";
            again.path = AccountRoutes::syncPath;
            again.body = R"({"since":null,"changes":[]})";
            syncStatus = m_routes->answer(again)->status;
            QCOMPARE(syncStatus, 401);
        }
    }

    // Two devices of one account and a device of another: changes in order, tombstones,
    // cursors, and a null cursor giving everything.
    void syncKeepsEachAccountsDocuments()
    {
        const QByteArray a = tokenFor(QStringLiteral("asha@example.org"));
        const QByteArray b = tokenFor(QStringLiteral("asha@example.org"));
        const QByteArray other = tokenFor(QStringLiteral("+91 98450 00000"));

        int status = 0;
        // A null cursor asks for everything; the answer lists the documents just written.
        Json first = sync(a, nullptr,
                          Json::array({put("fk.family", "family", Json{{"members", Json::array({"x"})}}),
                                       put("fk.note", "n1", "one")}),
                          &status);
        QCOMPARE(status, 200);
        QVERIFY(first.at("ok") == Json(true));
        QCOMPARE(names(first), QStringList({"fk.family/family", "fk.note/n1"}));
        const Json cursorA = first.at("cursor");
        QVERIFY(cursorA.is_string());

        // Another account sees none of it.
        QCOMPARE(names(sync(other, nullptr, Json::array())), QStringList());

        // The second device: everything for a null cursor, content as sent.
        Json onB = sync(b, nullptr, Json::array());
        QCOMPARE(names(onB), QStringList({"fk.family/family", "fk.note/n1"}));
        QVERIFY(onB.at("docs").at(0).at("data") == (Json{{"members", Json::array({"x"})}}));
        // No change happened between the two calls, so both devices hold the same cursor.
        QVERIFY(onB.at("cursor") == cursorA);
        const Json cursorB = onB.at("cursor");

        // Nothing new: nothing back, the cursor stays.
        Json quiet = sync(a, cursorA, Json::array());
        QCOMPARE(names(quiet), QStringList());
        QVERIFY(quiet.at("cursor") == cursorA);

        // Changes are applied in order: the last one wins and the answer follows the order.
        Json next = sync(a, cursorA,
                         Json::array({put("fk.note", "n1", "two"), removal("fk.family", "family"),
                                      put("fk.note", "n1", "three")}));
        // Three changes give two documents: n1 appears once with its last value, next to the
        // tombstone. The cursor is a numeric string that grows with each change.
        QCOMPARE(names(next), QStringList({"-fk.family/family", "fk.note/n1"}));
        QVERIFY(std::stoll(next.at("cursor").get<std::string>()) > std::stoll(cursorA.get<std::string>()));

        // The other device learns of the deletion from its cursor.
        Json later = sync(b, cursorB, Json::array());
        QCOMPARE(names(later), QStringList({"-fk.family/family", "fk.note/n1"}));
        QVERIFY(later.at("docs").at(1).at("data") == Json("three"));
        // And a fresh device gets the tombstone too.
        QCOMPARE(names(sync(b, nullptr, Json::array())), QStringList({"-fk.family/family", "fk.note/n1"}));
        // A cursor this store never gave (a reset store) counts as none.
        QCOMPARE(names(sync(b, "999999", Json::array())).size(), 2);
    }

    void syncRefusesMalformedRequests_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("not json") << QByteArray("{");
        QTest::newRow("array") << QByteArray("[]");
        QTest::newRow("cursor not a number") << QByteArray(R"({"since":"abc","changes":[]})");
        QTest::newRow("changes not a list") << QByteArray(R"({"since":null,"changes":{}})");
        QTest::newRow("change without kind") << QByteArray(R"({"since":null,"changes":[{"key":"k","data":1}]})");
    }
    void syncRefusesMalformedRequests()
    {
        QFETCH(QByteArray, body);
        const QByteArray token = tokenFor(QStringLiteral("asha@example.org"));
        const ServiceReply reply = call("POST", AccountRoutes::syncPath, body, token);
        // The token is valid, so the 400 comes from the body alone.
        QCOMPARE(reply.status, 400);
        QVERIFY(parse(reply.body).at("ok") == Json(false));
    }

    void registerPageCreatesAccounts()
    {
        const ServiceReply form = call("GET", AccountRoutes::registerPath);
        QCOMPARE(form.status, 200);
        QCOMPARE(form.contentType, QByteArray("text/html; charset=utf-8"));
        QVERIFY(form.body.contains("<form method=\"post\""));

        const QString name = QStringLiteral("<b>R&D</b> \"Ōm\" 'x'");
        const QString login = QStringLiteral("new+one@example.org");
        // QUrl::toPercentEncoding writes a space as %20 and a plus as %2B.
        const auto encode = [](const QString &s) { return QUrl::toPercentEncoding(s); };
        // A browser sends spaces as "+" and "+" as "%2B".
        const QByteArray body = "name=" + encode(name).replace("%20", "+") + "&login=" + encode(login)
            + "&password=" + encode(password).replace("%20", "+") + "&again=" + encode(password);
        const ServiceReply created
            = call("POST", AccountRoutes::registerPath, body, {}, "application/x-www-form-urlencoded");
        // The stored name is kept exactly as typed, markup included; only the HTML echo is
        // escaped.
        QCOMPARE(created.status, 201);
        QCOMPARE(created.contentType, QByteArray("text/html; charset=utf-8"));
        QVERIFY(created.body.contains("new+one@example.org"));
        const auto id = m_store->accountId(login);
        QVERIFY(id);
        QCOMPARE(m_store->account(*id)->name, name);
        QVERIFY(m_store->logIn(login, password).token);

        // Refused: the form again, every echoed value escaped, the password not echoed.
        const QByteArray taken = "name=" + encode(name) + "&login=" + encode(login) + "&password=" + encode(password)
            + "&again=" + encode(password);
        const ServiceReply again
            = call("POST", AccountRoutes::registerPath, taken, {}, "application/x-www-form-urlencoded");
        QCOMPARE(again.status, 422);
        QVERIFY(again.body.contains("exists already"));
        QVERIFY(again.body.contains("&lt;b&gt;R&amp;D&lt;/b&gt; &quot;Ōm&quot; &#39;x&#39;"));
        QVERIFY(!again.body.contains("<b>R&D"));
        // The trimmed password is searched, so even a partial echo of it would be caught.
        QVERIFY(!again.body.contains(password.trimmed().toUtf8()));

        // A mismatched repeat is refused, the login echoed escaped, and no account is made.
        const ServiceReply differ = call("POST", AccountRoutes::registerPath,
                                         "name=A&login=%3Cscript%3E&password=12345678&again=12345679", {},
                                         "application/x-www-form-urlencoded");
        QCOMPARE(differ.status, 422);
        QVERIFY(differ.body.contains("&lt;script&gt;"));
        QVERIFY(!differ.body.contains("<script>"));
        QVERIFY(!m_store->accountId(QStringLiteral("<script>")));
    }

    void forgotPageTellsTheCommand()
    {
        const ServiceReply page = call("GET", AccountRoutes::forgotPath);
        QCOMPARE(page.status, 200);
        QCOMPARE(page.contentType, QByteArray("text/html; charset=utf-8"));
        QVERIFY(page.body.contains("--reset-password"));
        // The page names the reset command and the data folder it must be run against.
        QVERIFY(page.body.contains(QDir(m_dir.path()).path().toUtf8()));
    }

    // The command line, as a program: an account from standard input, then a new password
    // that ends the sign-ins made with the old one.
    void commandLineSetsPasswords()
    {
        const QString dir = m_dir.filePath(QStringLiteral("cli"));
        const auto run = [&dir](const QStringList &args, const QByteArray &input) {
            QProcess p;
            // REFSERVICE_BIN names the service program; the data folder is passed on every run.
            p.start(QStringLiteral(REFSERVICE_BIN), QStringList{QStringLiteral("--data"), dir} + args);
            p.write(input);
            p.closeWriteChannel();
            p.waitForFinished(30000);
            return std::pair(p.exitCode(), p.readAllStandardOutput() + p.readAllStandardError());
        };
        auto [code, out] = run({"--add-account", "meera@example.org", "--name", "Meera"}, "first password\n");
        QCOMPARE(code, 0);
        QVERIFY(out.contains("created"));
        QVERIFY(!out.contains("first password"));
        // The store is opened beside the separate program, and it sees that program's writes,
        // including the reset below.
        AccountStore store(dir + QStringLiteral("/accounts.sqlite"));
        const auto signedIn = store.logIn(QStringLiteral("meera@example.org"), QStringLiteral("first password"));
        QVERIFY(signedIn.token);
        // The account is found even with a differently cased login.
        QCOMPARE(store.account(*store.accountId(QStringLiteral("Meera@example.org")))->name, QStringLiteral("Meera"));

        // The new password ends with a CR LF, and the login at 975 shows the line ending is not
        // part of the password.
        std::tie(code, out) = run({"--reset-password", "meera@example.org"}, "second password\r\n");
        QCOMPARE(code, 0);
        // A reset revokes tokens issued under the old password.
        QVERIFY(!store.accountForToken(*signedIn.token));
        QVERIFY(!store.logIn(QStringLiteral("meera@example.org"), QStringLiteral("first password")).token);
        QVERIFY(store.logIn(QStringLiteral("meera@example.org"), QStringLiteral("second password")).token);

        std::tie(code, out) = run({"--reset-password", "nobody@example.org"}, "some password\n");
        QVERIFY(code != 0);
        // A short password without a name is refused, shown by a non-zero exit code.
        std::tie(code, out) = run({"--add-account", "short@example.org"}, "short\n");
        QVERIFY(code != 0);
    }
};

// Runs without a GUI application, unlike the report tests, which need a painter.
QTEST_GUILESS_MAIN(TestAccounts)
#include "test_accounts.moc"
