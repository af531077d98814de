// The shared profile file and the start-up hookup: what is written and read,
// when a profile written elsewhere is applied, and the incoming links. Real
// files in a temporary folder and a real preferences store.

#include "link/nyro_hookup.h"
#include "link/nyro_profile.h"
#include "outcome.h"
#include "storage/preferences.h"
#include "store/family.h"
#include "store/member.h"
#include "test_main.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using testsupport::settle;
using Json = jsonread::Json;
using Params = QMap<QString, QString>;

namespace {

// Writes a file whole, making its folder first. A failed open fails the test but returns only from
// this helper.
void writeFile(const QString &path, const QByteArray &text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

// Reads a file whole; a missing or unreadable file gives an empty array.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestNyroProfile : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_path;
    std::unique_ptr<Preferences> m_prefs;
    int m_run = 0;

    void fresh()
    {
        // Each test gets a new preferences file and a new profile path, numbered by m_run, so no
        // seen mark or file carries over between tests or data rows.
        m_prefs = std::make_unique<Preferences>(m_dir.filePath(QStringLiteral("p%1.sqlite").arg(++m_run)));
        m_path = m_dir.filePath(QStringLiteral("r%1/ORVELA/profile.json").arg(m_run));
    }

    // Runs one sync; the profiles it applied.
    QList<NyroProfile> sync()
    {
        // The callback appends to a shared list, which is read after settle returns.
        auto applied = std::make_shared<QList<NyroProfile>>();
        settle(syncNyroProfile([applied](NyroProfile p) { applied->append(p); }, m_path, m_prefs.get()));
        return *applied;
    }

    // The seen mark in preferences. A failed read and an unset key both give 0.
    qint64 seen() { return settle(m_prefs->getInt(nyroProfileSeenKey)).value.value_or(std::nullopt).value_or(0); }

private Q_SLOTS:
    void init() { fresh(); }
    // Closes the preferences store before the next test opens its own.
    void cleanup() { m_prefs.reset(); }

    void share_data()
    {
        QTest::addColumn<NyroProfile>("profile");
        QTest::addColumn<QByteArray>("keys"); // the file without "_at"/"_by"
        // Values are trimmed and written in the fixed key order, not the order given: name, then
        // dob, then mobile.
        QTest::newRow("trimmed, in the fixed order")
            << NyroProfile{{"mobile", " 98450 12345 "}, {"name", "\tAsha Rao "}, {"dob", "1984-07-09"}}
            << QByteArray(R"({"name":"Asha Rao","dob":"1984-07-09","mobile":"98450 12345")");
        // Blank values are left out, not written as empty strings.
        QTest::newRow("blank values left out")
            << NyroProfile{{"name", "Ravi"}, {"vehicle", "   "}, {"facing", ""}} << QByteArray(R"({"name":"Ravi")");
        // Keys outside the nine are dropped, including a "_by" and "_at" passed in; the
        // bookkeeping is written fresh instead.
        QTest::newRow("only the nine keys")
            << NyroProfile{{"name", "Ravi"}, {"email", "r@x.in"}, {"_by", "other"}, {"_at", "1"}}
            << QByteArray(R"({"name":"Ravi")");
        // With nothing to write, only "{" comes before the bookkeeping.
        QTest::newRow("all blank: only the bookkeeping")
            << NyroProfile{{"name", " "}, {"dob", ""}} << QByteArray("{");
        // All nine keys, showing the full fixed order.
        QTest::newRow("every key")
            << NyroProfile{{"name", "A"},      {"dob", "2000-01-01"}, {"mobile", "1"},
                           {"business", "B"},  {"vehicle", "KA 01"}, {"plot_l", "40"},
                           {"plot_b", "30"},   {"bearing", "12.5"},  {"facing", "East"}}
            << QByteArray(R"({"name":"A","dob":"2000-01-01","mobile":"1","business":"B","vehicle":"KA 01",)"
                          R"("plot_l":"40","plot_b":"30","bearing":"12.5","facing":"East")");
    }
    void share()
    {
        QFETCH(NyroProfile, profile);
        QFETCH(QByteArray, keys);
        // Milliseconds since the epoch, so "_at" can be bounded on both sides.
        const qint64 before = QDateTime::currentMSecsSinceEpoch();
        // The count returned is one less than the registry size passed: 21 gives 20.
        QCOMPARE(shareNyroProfile(profile, m_path, 21), 20);

        const QByteArray text = readFile(m_path);
        // keys is a prefix of the file, so the profile keys come first and in order.
        QVERIFY2(text.startsWith(keys), text.constData());
        // Written compact: one line, with no space after a colon.
        QVERIFY(!text.contains('\n') && !text.contains(": "));
        const Json doc = jsonread::parse(text);
        QVERIFY(doc.is_object());
        QCOMPARE(jsonread::text(doc, "_by"), QString("kalvora"));
        // "_at" is written as a string of digits, not as a JSON number.
        QVERIFY(doc.at("_at").is_string());
        const qint64 at = jsonread::text(doc, "_at").toLongLong();
        QVERIFY(at >= before && at <= QDateTime::currentMSecsSinceEpoch());
        // The bookkeeping comes last.
        QCOMPARE(QString::fromStdString(std::prev(doc.end()).key()), QString("_by"));
        // What is written reads back, bookkeeping included.
        const NyroProfile back = loadNyroProfile(m_path);
        QCOMPARE(back.value("_by"), QString("kalvora"));
        // Each of the nine keys reads back as the trimmed input; a blank or missing input reads
        // back empty.
        for (const QString &key : nyroProfileKeys())
            QCOMPARE(back.value(key), profile.value(key).trimmed());
    }

    void shareCounts()
    {
        // Replaces an older file whole.
        writeFile(m_path, QByteArray(2000, ' ') + "{\"name\":\"Old\"}");
        // A registry size of 5 gives a count of 4.
        QCOMPARE(shareNyroProfile({{"name", "New"}}, m_path, 5), 4);
        QCOMPARE(loadNyroProfile(m_path).value("name"), QString("New"));
        // Alone in the registry: nobody to share with.
        QCOMPARE(shareNyroProfile({{"name", "New"}}, m_path, 1), 0);
        // No folder for the file: nothing written, the count all the same.
        QCOMPARE(shareNyroProfile({{"name", "New"}}, QString(), 21), 20);
        // A folder that cannot be made: a failure.
        writeFile(m_dir.filePath("blocker"), "x");
        // A plain file stands where a folder must be made, so the folder cannot be created and the
        // count is 0.
        QCOMPARE(shareNyroProfile({{"name", "New"}}, m_dir.filePath("blocker/ORVELA/profile.json"), 21), 0);
    }

    void load_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<NyroProfile>("profile");
        // Text that is empty, unreadable or not an object gives an empty profile.
        QTest::newRow("empty file") << QByteArray() << NyroProfile{};
        QTest::newRow("not JSON") << QByteArray("{\"name\":") << NyroProfile{};
        QTest::newRow("an array") << QByteArray(R"(["name"])") << NyroProfile{};
        // Non-string values are kept as their compact JSON text, so 40 reads "40" and null reads
        // "null".
        QTest::newRow("values as text")
            << QByteArray(R"({"name":"Asha","plot_l":40,"ok":true,"x":null,"o":{"a":1}})")
            << NyroProfile{{"name", "Asha"}, {"plot_l", "40"}, {"ok", "true"}, {"x", "null"}, {"o", R"({"a":1})"}};
    }
    void load()
    {
        QFETCH(QByteArray, text);
        QFETCH(NyroProfile, profile);
        writeFile(m_path, text);
        QCOMPARE(loadNyroProfile(m_path), profile);
        // A file that does not exist also gives an empty profile.
        QCOMPARE(loadNyroProfile(m_dir.filePath("nowhere/profile.json")), NyroProfile{});
    }

    void syncRules_data()
    {
        QTest::addColumn<qint64>("seenBefore");
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("applied");
        QTest::addColumn<qint64>("seenAfter");
        // A profile applies when its "_by" is not the own app's id and its "_at" is a whole number
        // above the seen mark. The mark then becomes that "_at".
        QTest::newRow("foreign and newer") << qint64(0) << QByteArray(R"({"name":"Asha","_at":"1700","_by":"ankmitra"})")
                                           << true << qint64(1700);
        // "_at" may be a JSON number as well as a string.
        QTest::newRow("foreign, at a number") << qint64(5) << QByteArray(R"({"name":"Asha","_at":1700,"_by":"x"})")
                                              << true << qint64(1700);
        QTest::newRow("own profile never") << qint64(0) << QByteArray(R"({"name":"Asha","_at":"1700","_by":"kalvora"})")
                                           << false << qint64(0);
        // Equal to the mark is not newer: 1700 against 1700 is skipped.
        QTest::newRow("already seen") << qint64(1700) << QByteArray(R"({"name":"Asha","_at":"1700","_by":"x"})")
                                      << false << qint64(1700);
        // An older file leaves a higher mark as it was.
        QTest::newRow("older than seen") << qint64(1800) << QByteArray(R"({"name":"Asha","_at":"1700","_by":"x"})")
                                         << false << qint64(1800);
        // Without a readable whole-number "_at", nothing applies and the mark stays.
        QTest::newRow("no _at") << qint64(0) << QByteArray(R"({"name":"Asha","_by":"x"})") << false << qint64(0);
        QTest::newRow("_at not a number") << qint64(0) << QByteArray(R"({"name":"Asha","_at":"soon","_by":"x"})")
                                          << false << qint64(0);
        // A missing "_by" is not the own id, so the profile applies.
        QTest::newRow("no _by counts as foreign") << qint64(0) << QByteArray(R"({"dob":"1990-02-03","_at":"9"})")
                                                  << true << qint64(9);
        QTest::newRow("no file") << qint64(0) << QByteArray() << false << qint64(0);
    }
    void syncRules()
    {
        QFETCH(qint64, seenBefore);
        QFETCH(QByteArray, file);
        QFETCH(bool, applied);
        QFETCH(qint64, seenAfter);
        // 0 stands for no mark, and the key is then left unset.
        if (seenBefore)
            settle(m_prefs->setInt(nyroProfileSeenKey, seenBefore));
        if (!file.isEmpty())
            writeFile(m_path, file);

        const QList<NyroProfile> got = sync();
        QCOMPARE(got.size(), applied ? 1 : 0);
        if (applied)
            QCOMPARE(got.first(), loadNyroProfile(m_path));
        QCOMPARE(seen(), seenAfter);
        // The same file again: applied at most once.
        QCOMPARE(sync().size(), 0);
    }

    void overlappingSyncsApplyOnce()
    {
        writeFile(m_path, R"({"name":"Asha","_at":"1700","_by":"x"})");
        auto applied = std::make_shared<int>(0);
        const NyroProfileApply apply = [applied](NyroProfile) { ++*applied; };
        // A resume right after start: two syncs before the first has read
        // the seen mark.
        auto first = syncNyroProfile(apply, m_path, m_prefs.get());
        auto second = syncNyroProfile(apply, m_path, m_prefs.get());
        settle(std::move(first));
        settle(std::move(second));
        // The mark is awaited first, then a short wait gives any second apply time to show up.
        QTRY_COMPARE(seen(), qint64(1700));
        QTest::qWait(50);
        QCOMPARE(*applied, 1);
        // A newer profile written meanwhile is applied by the folded run.
        writeFile(m_path, R"({"name":"Ravi","_at":"1800","_by":"x"})");
        QCOMPARE(sync().size(), 1);
    }

    void familyProfile()
    {
        Family family(m_prefs.get());
        settle(family.load());
        // An empty family gives no keys at all.
        QCOMPARE(nyroFamilyProfile(family), (Params{}));
        settle(family.put(Member(Family::newId(), "Asha", "")));
        // The first member gives both keys, an empty date included.
        QCOMPARE(nyroFamilyProfile(family), (Params{{"name", "Asha"}, {"dob", ""}}));
        settle(family.put(Member(Family::newId(), "Ravi", "1990-01-02")));
        // A second member changes nothing: only the first member is shared.
        QCOMPARE(nyroFamilyProfile(family), (Params{{"name", "Asha"}, {"dob", ""}}));

        Family unnamed(m_prefs.get());
        settle(unnamed.put(Member(Family::newId(), "", "1984-07-09")));
        // A nameless member gives only the date. The name key is left out when empty, unlike the
        // date.
        QCOMPARE(nyroFamilyProfile(unnamed), (Params{{"dob", "1984-07-09"}}));
    }

    void links_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<Params>("params");
        QTest::addColumn<int>("tab"); // -1: none selected
        QTest::addColumn<QString>("added"); // "name|dob|tob|city", empty: nobody
        // The family holds one member before each row, so a member count of 2 means one was added.
        QTest::newRow("empty") << "" << Params{} << -1 << "";
        // Actions map to tabs: the own app id to 1, forecast to 2, family to 0. Other actions
        // select nothing, and extra params on forecast are ignored.
        QTest::newRow("kalvora") << "kalvora" << Params{} << 1 << "";
        QTest::newRow("forecast") << "forecast" << Params{{"x", "y"}} << 2 << "";
        QTest::newRow("unknown") << "settings" << Params{} << -1 << "";
        // Name and city are trimmed, and a time in hour:minute form is kept.
        QTest::newRow("family, whole")
            << "family"
            << Params{{"name", " Meera "}, {"dob", "2001-05-06"}, {"tob", "7:05"}, {"city", " Pune "}}
            << 0 << "Meera|2001-05-06|7:05|Pune";
        // A time not in that form is dropped, while the member is still added.
        QTest::newRow("family, time not a time")
            << "family" << Params{{"name", "Meera"}, {"dob", "2001-05-06"}, {"tob", "7.05pm"}} << 0
            << "Meera|2001-05-06||";
        // A day that does not exist in its month, a date with surrounding spaces or a blank name
        // adds nobody, though the family tab still opens.
        QTest::newRow("family, bad date") << "family" << Params{{"name", "Meera"}, {"dob", "2001-02-30"}}
                                          << 0 << "";
        QTest::newRow("family, date with spaces")
            << "family" << Params{{"name", "Meera"}, {"dob", " 2001-05-06"}} << 0 << "";
        QTest::newRow("family, no name") << "family" << Params{{"name", "  "}, {"dob", "2001-05-06"}}
                                         << 0 << "";
        // The same name and date as an existing member is a duplicate; the same name with another
        // date is not.
        QTest::newRow("family, already there")
            << "family" << Params{{"name", "Asha"}, {"dob", "1984-07-09"}} << 0 << "";
        QTest::newRow("family, same name other date")
            << "family" << Params{{"name", "Asha"}, {"dob", "1985-07-09"}} << 0 << "Asha|1985-07-09||";
    }
    void links()
    {
        QFETCH(QString, action);
        QFETCH(Params, params);
        QFETCH(int, tab);
        QFETCH(QString, added);
        Family family(m_prefs.get());
        settle(family.load());
        settle(family.put(Member(Family::newId(), "Asha", "1984-07-09")));
        int selected = -1;
        settle(handleNyroLink(&family, NyroLinkIn{action, params}, [&selected](int i) { selected = i; }));
        QCOMPARE(selected, tab);
        QCOMPARE(family.memberCount(), added.isEmpty() ? 1 : 2);
        if (!added.isEmpty()) {
            const Member &m = family.members().last();
            QCOMPARE(QStringList({m.name(), m.dob(), m.tob(), m.city()}).join('|'), added);
        }
    }

    void linkToAFullFamily()
    {
        Family family(m_prefs.get());
        settle(family.load());
        // Ten members fill the family.
        for (int i = 0; i < 10; ++i)
            settle(family.put(Member(Family::newId(), QStringLiteral("M%1").arg(i), "2000-01-01")));
        int selected = -1;
        settle(handleNyroLink(&family, NyroLinkIn{"family", {{"name", "Eleven"}, {"dob", "2001-01-01"}}},
                              [&selected](int i) { selected = i; }));
        // The eleventh is not added, yet the family tab is still selected.
        QCOMPARE(family.memberCount(), 10);
        QCOMPARE(selected, 0);
        // initialNyroLink settles to an empty link in this test process.
        QVERIFY(settle(initialNyroLink()).value->isEmpty());
    }

    void openAddress()
    {
        NyroApp app = NyroApp::fromJson(jsonread::parse(R"({"id":"bahi","web":"hisaab-bahi"})"));
        // The address is the origin, then /static/ and the row's web folder, then do=home and from
        // set to the own app id.
        QCOMPARE(nyroOpenUrl(app, "https://orvela.example"),
                 QString("https://orvela.example/static/hisaab-bahi/?do=home&from=kalvora"));
    }
};

KALVORA_TEST_MAIN(TestNyroProfile)
#include "test_nyro_profile.moc"
