// The registry of companion applications against the scripted fake service
// and a real preferences store: which documents are accepted, what a row
// reads as, and how often the service is asked.

#include "fake_service.h"
#include "i18n/i18n.h"
#include "link/nyro_registry.h"
#include "outcome.h"
#include "storage/preferences.h"
#include "test_main.h"

#include <QDateTime>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using testsupport::FakeReply;
using testsupport::FakeService;
using testsupport::settle;
using Json = jsonread::Json;
using Mode = FakeReply::Mode;

namespace {

// The path the registry fetches, as bytes for the fake service's routes.
const QByteArray docPath = NyroRegistry::documentPath.toUtf8();

// A complete row whose name is "App " plus the id, so "a" is named "App a". Its section defaults
// to general.
Json appJson(const char *id, const char *section = "general")
{
    return Json{{"id", id}, {"name", std::string("App ") + id}, {"emoji", "🧪"}, {"section", section}};
}

// Wraps the rows as an object with an "apps" array and serialises it.
QByteArray doc(std::initializer_list<Json> apps)
{
    Json list = Json::array();
    for (const Json &app : apps)
        list.push_back(app);
    Json document = Json::object();
    document["apps"] = std::move(list);
    return jsonread::dump(document);
}

// The ids in list order, for comparing lists.
QStringList ids(const QList<NyroApp> &apps)
{
    QStringList out;
    for (const NyroApp &app : apps)
        out.append(app.id);
    return out;
}

// Kept out of the test class, whose moc reads no raw strings.
const char *const fullRow = "{\"id\":7,\"name\":\"Seven\",\"emoji\":null,\"web\":null,\"about\":\"Hi\",\"about_t\":{\"hi\":\"नमस्ते\",\"ta\":5},\"windows\":{\"build\":491600,\"zip\":\"https://x/k.zip\",\"size\":10},\"linux\":{\"build\":491601,\"zip\":\"https://x/k-linux.zip\",\"size\":11,\"sha256\":\"ab\",\"sig\":\"cd\"},\"android\":\"not an object\"}";
const char *const translatedRow = "{\"id\":\"x\",\"about\":\"Plain text\",\"about_t\":{\"hi\":\"अनुवाद\",\"ta\":\"\"}}";
// A document whose second row holds bytes that are not valid UTF-8.
const QByteArray invalidUtf8("{\"apps\":[{\"id\":\"a\"},{\"id\":\"b\",\"name\":\"x\xff\xfe\"}]}");

} // namespace

class TestNyroRegistry : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    std::unique_ptr<FakeService> m_fake;
    std::unique_ptr<Preferences> m_prefs;
    std::unique_ptr<NyroRegistry> m_registry;
    int m_run = 0;

    void fresh()
    {
        // The old registry goes first, since it holds a pointer to the preferences store being
        // replaced. Each run gets a new store file, so nothing kept carries over.
        m_registry.reset();
        m_prefs = std::make_unique<Preferences>(m_dir.filePath(QStringLiteral("p%1.sqlite").arg(++m_run)));
        m_registry = std::make_unique<NyroRegistry>(m_fake->origin(), m_prefs.get());
    }

    std::optional<QString> kept()
    {
        // The raw document kept in preferences, or nullopt when none was stored or the read
        // failed.
        return settle(m_prefs->getString(NyroRegistry::keptKey)).value.value_or(std::nullopt);
    }

private Q_SLOTS:
    void init()
    {
        // A new fake service for each test, so routes and request counts start empty.
        m_fake = std::make_unique<FakeService>();
        QVERIFY(m_fake->listen());
        fresh();
    }
    void cleanup()
    {
        // Torn down with users first: the registry before the store and the service it talks to.
        m_registry.reset();
        m_prefs.reset();
        m_fake.reset();
    }

    void documents_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QStringList>("ids"); // empty: rejected
        // When the own row is absent it is appended at the end.
        QTest::newRow("two apps, own row appended")
            << doc({appJson("a"), appJson("b")}) << QStringList{"a", "b", "kalvora"};
        // When present, the own row keeps its place.
        QTest::newRow("own row kept where it is")
            << doc({appJson("kalvora", "occult"), appJson("a")}) << QStringList{"kalvora", "a"};
        // A document with fewer than two rows is rejected even when its rows are valid, and so is
        // one holding only the own row.
        QTest::newRow("one app rejected although valid") << doc({appJson("a")}) << QStringList{};
        QTest::newRow("only the own app rejected") << doc({appJson("kalvora")}) << QStringList{};
        QTest::newRow("no apps") << doc({}) << QStringList{};
        QTest::newRow("apps not an array") << QByteArray(R"({"apps":{"id":"a"}})") << QStringList{};
        // Any element that is not an object rejects the whole document.
        QTest::newRow("an element not an object")
            << QByteArray(R"({"apps":[{"id":"a"},{"id":"b"},"c"]})") << QStringList{};
        QTest::newRow("an array at the top") << QByteArray(R"([{"id":"a"},{"id":"b"}])") << QStringList{};
        QTest::newRow("not JSON") << QByteArray("<html>") << QStringList{};
        // Members other than "apps" are ignored.
        QTest::newRow("other members ignored")
            << QByteArray(R"({"v":3,"apps":[{"id":"x"},{"id":"y"}],"more":[]})") << QStringList{"x", "y", "kalvora"};
    }
    void documents()
    {
        QFETCH(QByteArray, text);
        QFETCH(QStringList, ids);
        // versionChanged fires once for each accepted document.
        QSignalSpy changed(m_registry.get(), &NyroRegistry::versionChanged);
        const QStringList before = ::ids(m_registry->apps());

        QCOMPARE(m_registry->accept(text), !ids.isEmpty());
        if (ids.isEmpty()) {
            // Rejected: nothing changes, the built-in list stays.
            QCOMPARE(::ids(m_registry->apps()), before);
            QCOMPARE(m_registry->version(), 0);
            QCOMPARE(changed.size(), 0);
            QVERIFY(!m_registry->hasAppList());
            return;
        }
        QCOMPARE(::ids(m_registry->apps()), ids);
        // The first accepted document takes the version from 0 to 1.
        QCOMPARE(m_registry->version(), 1);
        QCOMPARE(changed.size(), 1);
        // The appended row is the built-in one, as compiled.
        const auto self = m_registry->appById("kalvora");
        QVERIFY(self);
        // Without the own row in the document, the appended row carries the built-in name and
        // section.
        if (!text.contains("kalvora")) {
            QCOMPARE(self->name, QString("Family Kalvora"));
            QCOMPARE(self->section, QString("occult"));
        }
    }

    void builtInList()
    {
        const QList<NyroApp> &apps = nyroBuiltinApps();
        // 21 built-in rows, each with a unique id, a known section and non-empty name, emoji,
        // about and web fields.
        QCOMPARE(apps.size(), 21);
        QStringList seen;
        for (const NyroApp &app : apps) {
            QVERIFY2(!seen.contains(app.id), qPrintable(app.id));
            seen.append(app.id);
            QVERIFY(nyroSectionById(app.section));
            QVERIFY(!app.name.isEmpty() && !app.emoji.isEmpty() && !app.about.isEmpty() && !app.web.isEmpty());
            // Built-in rows have no translations and no platform offers.
            QVERIFY(app.aboutT.isEmpty() && !app.windows && !app.linux && !app.android);
        }
        const auto self = m_registry->appById("kalvora");
        QVERIFY(self);
        QCOMPARE(self->name, QString("Family Kalvora"));
        QCOMPARE(self->emoji, QString("🌟"));
        QCOMPARE(self->web, QString("kalvora"));
        QCOMPARE(self->section, QString("occult"));
        // A trailing slash on the origin is not doubled; the row's web folder comes after /static/
        // and ends in a slash.
        QCOMPARE(self->webUrl("https://x.example/"), QString("https://x.example/static/kalvora/"));
    }

    // The reference service publishes the same rows as the built-in list.
    void serviceCopyMatchesTheBuiltInList()
    {
        // The JSON file the service serves, read from the source tree.
        QFile file(testsupport::sourceDir() + QStringLiteral("/service/static/nyro-apps.json"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(m_registry->accept(file.readAll()));
        const QList<NyroApp> &served = m_registry->apps();
        const QList<NyroApp> &built = nyroBuiltinApps();
        // Same ids in the same order, then each visible field compared row by row.
        QCOMPARE(ids(served), ids(built));
        for (qsizetype i = 0; i < built.size(); ++i) {
            const NyroApp &a = served[i];
            const NyroApp &b = built[i];
            QCOMPARE(QStringList({a.name, a.emoji, a.scheme, a.package, a.web, a.about, a.section}),
                     QStringList({b.name, b.emoji, b.scheme, b.package, b.web, b.about, b.section}));
        }
    }

    void sectionOfARow_data()
    {
        QTest::addColumn<QByteArray>("row");
        QTest::addColumn<QString>("section");
        // A known section id is taken as given.
        QTest::newRow("known id kept") << QByteArray(R"({"id":"new","section":"vaastu"})") << "vaastu";
        // An unknown or missing section on an id from the built-in list falls back to that row's
        // built-in section.
        QTest::newRow("unknown on a built-in app: its built-in section")
            << QByteArray(R"({"id":"udhaar","section":"tools"})") << "business";
        QTest::newRow("missing on a built-in app") << QByteArray(R"({"id":"naksha"})") << "vaastu";
        // On an id not in the built-in list, an unknown, null or differently cased section becomes
        // general.
        QTest::newRow("unknown on a new app: general") << QByteArray(R"({"id":"new","section":"tools"})")
                                                        << "general";
        QTest::newRow("null on a new app") << QByteArray(R"({"id":"new","section":null})") << "general";
        QTest::newRow("case matters") << QByteArray(R"({"id":"new","section":"Social"})") << "general";
    }
    void sectionOfARow()
    {
        QFETCH(QByteArray, row);
        QFETCH(QString, section);
        QCOMPARE(NyroApp::fromJson(jsonread::parse(row)).section, section);
    }

    void fieldsOfARow()
    {
        // From an empty object the text fields come out as "null", while emoji and about come out
        // empty.
        const NyroApp bare = NyroApp::fromJson(Json::object());
        QCOMPARE(bare.id, QString("null"));
        QCOMPARE(bare.name, QString("null"));
        QCOMPARE(bare.scheme, QString("null"));
        QCOMPARE(bare.package, QString("null"));
        QCOMPARE(bare.web, QString("null"));
        QCOMPARE(bare.emoji, QString());
        QCOMPARE(bare.about, QString());
        QVERIFY(bare.aboutT.isEmpty());

        const NyroApp full = NyroApp::fromJson(jsonread::parse(fullRow));
        // A numeric id reads as its text "7", and a null web falls back to the id.
        QCOMPARE(full.id, QString("7"));
        QCOMPARE(full.web, QString("7"));
        QCOMPARE(full.emoji, QString());
        QCOMPARE(full.aboutT.value("hi"), QString("नमस्ते"));
        // A number inside about_t reads as its text, here "5".
        QCOMPARE(full.aboutT.value("ta"), QString("5"));
        QVERIFY(full.windows && full.linux);
        // Platform entries are kept only when they are objects, so an "android" holding a string
        // gives none.
        QVERIFY(!full.android);
        QCOMPARE(jsonread::text(*full.linux, "sig"), QString("cd"));
        QCOMPARE(jsonread::whole(*full.windows, "build"), 491600);
#if defined(Q_OS_LINUX) && !defined(Q_OS_ANDROID)
        // On desktop Linux the platform offer is the "linux" object.
        QVERIFY(full.platformOffer());
        QCOMPARE(jsonread::text(*full.platformOffer(), "sha256"), QString("ab"));
#endif
    }

    void bySection()
    {
        const QList<NyroApp> apps = {
            NyroApp::fromJson(appJson("v1", "vaastu")), NyroApp::fromJson(appJson("g1", "general")),
            NyroApp::fromJson(appJson("v2", "vaastu")), NyroApp::fromJson(appJson("o1", "occult")),
        };
        // Rows are grouped by section. For this input the sections come out general, occult,
        // vaastu, each keeping its rows in input order.
        const auto grouped = nyroBySection(apps);
        QStringList order;
        for (const auto &[section, members] : grouped)
            order.append(section.id + QLatin1Char(':') + ids(members).join(QLatin1Char(',')));
        QCOMPARE(order, (QStringList{"general:g1", "occult:o1", "vaastu:v1,v2"}));
    }

    void aboutFollowsTheLanguage()
    {
        NyroApp app = NyroApp::fromJson(jsonread::parse(translatedRow));
        settle(setLang(QStringLiteral("hi")));
        // A non-empty translation for the current language replaces about.
        QCOMPARE(nyroAbout(app), QString("अनुवाद"));
        // An empty translation counts as none.
        settle(setLang(QStringLiteral("ta")));
        QCOMPARE(nyroAbout(app), QString("Plain text"));
        settle(setLang(QStringLiteral("en")));
        // A language with no entry gets the plain about.
        QCOMPARE(nyroAbout(app), QString("Plain text"));
    }

    void fetchAcceptsAndKeeps()
    {
        const QByteArray body = doc({appJson("a"), appJson("b", "social")});
        m_fake->route("GET", docPath, FakeReply::raw(200, body));
        // Minutes since the epoch, to bound the "t" query item.
        const qint64 before = QDateTime::currentSecsSinceEpoch() / 60;

        const auto out = settle(m_registry->refresh());
        QVERIFY(out.ok());
        // A taken document gives true, updates the list and keeps the body exactly as sent.
        QCOMPARE(*out.value, true);
        QCOMPARE(ids(m_registry->apps()), (QStringList{"a", "b", "kalvora"}));
        QCOMPARE(kept(), std::optional<QString>(QString::fromUtf8(body)));

        const auto sent = m_fake->requestsTo(docPath).value(0);
        QCOMPARE(sent.method, QByteArray("GET"));
        // The request carries no Authorization header, and its "t" item is the current minute
        // count.
        QVERIFY(!sent.hasHeader("Authorization"));
        const qint64 minutes = sent.queryItems().queryItemValue("t").toLongLong();
        QVERIFY(minutes >= before && minutes <= QDateTime::currentSecsSinceEpoch() / 60);
    }

    void fetchFailures_data()
    {
        QTest::addColumn<FakeReply>("reply");
        QTest::newRow("404") << FakeReply::raw(404, doc({appJson("a"), appJson("b")}));
        QTest::newRow("500") << FakeReply::raw(500, doc({appJson("a"), appJson("b")}));
        QTest::newRow("one app") << FakeReply::raw(200, doc({appJson("a")}));
        QTest::newRow("invalid UTF-8") << FakeReply::raw(200, invalidUtf8);
        QTest::newRow("dropped") << FakeReply::of(Mode::Drop);
        QTest::newRow("never answers") << FakeReply::of(Mode::Silent);
        QTest::newRow("stalls mid-body") << FakeReply::of(Mode::StallMidBody, 200, doc({appJson("a"), appJson("b")}));
    }
    void fetchFailures()
    {
        QFETCH(FakeReply, reply);
        // A kept copy stored beforehand, to show that a failed fetch leaves it alone.
        settle(m_prefs->setString(NyroRegistry::keptKey, "kept text"));
        // A 600 ms limit ends the silent and stalled replies.
        m_registry->setFetchLimit(std::chrono::milliseconds(600));
        m_fake->route("GET", docPath, reply);

        // Every failure still gives an ok outcome, with false as its value.
        const auto out = settle(m_registry->refresh());
        QVERIFY(out.ok());
        QCOMPARE(*out.value, false);
        QVERIFY(!m_registry->hasAppList());
        QCOMPARE(m_registry->version(), 0);
        QCOMPARE(kept(), std::optional<QString>("kept text"));
    }

    void oneRequestPerRun()
    {
        // The 150 ms delay keeps the first fetch running while the second caller asks.
        m_fake->route("GET", docPath, FakeReply::raw(200, doc({appJson("a"), appJson("b")})).delayed(150));
        // Two callers while the fetch runs share it.
        QFuture<bool> first = m_registry->refresh();
        QFuture<bool> second = m_registry->refresh();
        QCOMPARE(*settle(second).value, true);
        QCOMPARE(*settle(first).value, true);
        // Both callers got the result of a single request.
        QCOMPARE(m_fake->countTo(docPath), 1);
        // Finished: the result again, no request.
        m_fake->route("GET", docPath, FakeReply::raw(500, "{}"));
        // A later plain call returns the stored result without asking, even though the route now
        // answers 500.
        QCOMPARE(*settle(m_registry->refresh()).value, true);
        QCOMPARE(m_fake->countTo(docPath), 1);
        // Forced: a new request, whose result is the one given from then on.
        QCOMPARE(*settle(m_registry->refresh(true)).value, false);
        QCOMPARE(m_fake->countTo(docPath), 2);
        QCOMPARE(*settle(m_registry->refresh()).value, false);
        QCOMPARE(m_fake->countTo(docPath), 2);
        // The list accepted earlier stays.
        QCOMPARE(ids(m_registry->apps()), (QStringList{"a", "b", "kalvora"}));
    }

    void keptCopyAtStart_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QStringList>("ids"); // empty: the built-in list
        QTest::newRow("a valid copy") << QString::fromUtf8(doc({appJson("k1"), appJson("k2")}))
                                      << QStringList{"k1", "k2", "kalvora"};
        // An unreadable copy is dropped and the built-in list stays.
        QTest::newRow("a broken copy") << QString("{\"apps\":[") << QStringList{};
        QTest::newRow("nothing kept") << QString() << QStringList{};
    }
    void keptCopyAtStart()
    {
        QFETCH(QString, stored);
        QFETCH(QStringList, ids);
        if (!stored.isEmpty())
            settle(m_prefs->setString(NyroRegistry::keptKey, stored));
        // The service is away: only the kept copy can change the list.
        m_fake->stop();
        // keptCopyRead reports that the kept copy has been read.
        QSignalSpy read(m_registry.get(), &NyroRegistry::keptCopyRead);

        // Two ensure calls in flight share one read, so the signal fires once.
        QFuture<void> first = m_registry->ensure();
        QFuture<void> second = m_registry->ensure();
        QVERIFY(settle(first).ok());
        QVERIFY(settle(second).ok());
        QVERIFY(m_registry->loaded());
        QCOMPARE(read.size(), 1);
        if (ids.isEmpty()) {
            QCOMPARE(::ids(m_registry->apps()), ::ids(nyroBuiltinApps()));
            // The own row is there whichever list is in place.
            QVERIFY(m_registry->appById("kalvora"));
        } else {
            QCOMPARE(::ids(m_registry->apps()), ids);
        }
        // The background fetch after the read fails and changes nothing.
        QVERIFY(settle(m_registry->refresh()).ok());
        if (!stored.isEmpty())
            QCOMPARE(kept(), std::optional<QString>(stored));
        // Already read: no second read, no second signal.
        QVERIFY(settle(m_registry->ensure()).ok());
        QCOMPARE(read.size(), 1);
    }

    void readStartsTheFetch()
    {
        m_fake->route("GET", docPath, FakeReply::raw(200, doc({appJson("f1"), appJson("f2")})));
        QSignalSpy changed(m_registry.get(), &NyroRegistry::versionChanged);
        // ensure reads the kept copy, of which there is none, and starts a fetch in the
        // background. The list changes when that fetch answers.
        QVERIFY(settle(m_registry->ensure()).ok());
        QTRY_COMPARE(changed.size(), 1);
        QCOMPARE(m_fake->countTo(docPath), 1);
        QCOMPARE(ids(m_registry->apps()), (QStringList{"f1", "f2", "kalvora"}));
        // refresh then gives that fetch's result without a new request.
        QVERIFY(*settle(m_registry->refresh()).value);
        QCOMPARE(m_fake->countTo(docPath), 1);
    }
};

KALVORA_TEST_MAIN(TestNyroRegistry)
#include "test_nyro_registry.moc"
