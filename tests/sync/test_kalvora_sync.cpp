// The family sync against the scripted fake service and a real preferences
// store in a temporary folder: what one exchange sends and keeps, how
// received documents reach their owners, the debounce and the folding of
// requests, and the kept state across an account change.

#include "fake_service.h"
#include "link/account_card_model.h"
#include "outcome.h"
#include "storage/preferences.h"
#include "store/doc_fingerprint.h"
#include "store/family.h"
#include "store/kalvora_sync.h"
#include "store/member.h"
#include "store/sync_account.h"
#include "test_main.h"
#include "utils/nyro_api.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using testsupport::FakeReply;
using testsupport::FakeService;
using testsupport::settle;
using Json = jsonread::Json;
using Mode = FakeReply::Mode;
using namespace std::chrono_literals;

namespace {

// Converted to UTF-8 once, so every route, queue and request lookup on the fake service uses the
// same path bytes.
const QByteArray syncPath = KalvoraSync::syncPath.toUtf8();
// Id of the single family document; its fingerprint sits under this key in fingerprints() once an
// exchange has sent it.
const QString familyId = docId(Family::docKind, Family::docKey);

// The signed-in account, as the sync sees it.
class FakeAccount : public SyncAccount {
public:
    // Starts signed in, so makeSync alone gives a sync that will exchange; tests flip it to reach
    // the signed-out paths.
    bool signedIn = true;
    // Matches the kept user "7" written in several tests, so those tests keep their stored cursor
    // and fingerprints; "8" or "9" counts as another account.
    QString id = QStringLiteral("7");
    bool isSignedIn() const override { return signedIn; }
    QString who() const override { return id; }
    // Emits changed() on every call, even when the state is the same, which is how tests model a
    // sign-out followed by a sign-in.
    void set(bool in)
    {
        signedIn = in;
        Q_EMIT changed();
    }
};

// An owner of arbitrary documents of some kinds; records what it is given.
class FakeSource : public DocSource {
public:
    QStringList ownKinds;
    LocalDocs held;
    // One entry per applyDocs call, in call order; receivedDocuments sums the batch sizes to count
    // applied documents.
    QList<QList<SyncDoc>> applied;

    QStringList kinds() const override { return ownKinds; }
    LocalDocs docs() const override { return held; }
    // Acts like a real owner: replaces each document by id, drops it when the received data is
    // empty, then announces the change as a save would.
    QCoro::Task<> applyDocs(QList<SyncDoc> docs) override
    {
        applied.append(docs);
        for (const SyncDoc &doc : docs) {
            // Erasing first keeps held at one entry per id, so a changed document replaces the old
            // one instead of sitting next to it.
            std::erase_if(held, [&doc](const auto &d) { return d.first == doc.id(); });
            if (doc.data)
                held.emplace_back(doc.id(), *doc.data);
        }
        // This echo of what the sync handed over is what receivedDocuments checks does not start a
        // debounce.
        Q_EMIT changed();
        co_return;
    }
};

// A successful reply; "c2" as the default cursor is what accountChangeDropsTheKeptState expects as
// since on its second exchange.
FakeReply answer(Json docs = Json::array(), Json cursor = "c2")
{
    return FakeReply::json(200, Json{{"ok", true}, {"docs", docs}, {"cursor", cursor}});
}

Json requestBody(const testsupport::RecordedRequest &request)
{
    return jsonread::parse(request.body);
}

// Every call gets a new id from Family::newId, so two calls with the same name still add two
// members.
Member member(const QString &name)
{
    return Member(Family::newId(), name, QStringLiteral("1990-04-12"));
}

} // namespace

// Each test and each data row gets a new fake service, preferences file, account and family from
// init; the sync is built in the test itself because the sources differ.
class TestKalvoraSync : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    // Counts init calls so each run opens its own file, s1.sqlite, s2.sqlite and so on, and no
    // kept cursor or fingerprint reaches the next test.
    int m_run = 0;
    std::unique_ptr<FakeService> m_fake;
    std::unique_ptr<Preferences> m_prefs;
    std::unique_ptr<NyroApi> m_api;
    std::unique_ptr<FakeAccount> m_account;
    std::unique_ptr<Family> m_family;
    std::unique_ptr<KalvoraSync> m_sync;

    // The 200 ms debounce sets the waits used below: burstOfEditsIsOneExchange waits 400 ms, twice
    // the debounce, to prove no second exchange follows.
    void makeSync(QList<DocSource *> sources)
    {
        m_sync = std::make_unique<KalvoraSync>(sources, m_account.get(), m_api.get(), m_prefs.get());
        m_sync->setDebounce(200ms);
    }

    // settle's value is itself optional; value_or(std::nullopt) flattens the two layers, so a
    // missing key and a failed read both give nullopt.
    std::optional<QString> pref(const QString &key)
    {
        return settle(m_prefs->getString(key)).value.value_or(std::nullopt);
    }

private Q_SLOTS:
    void init()
    {
        m_fake = std::make_unique<FakeService>();
        QVERIFY(m_fake->listen());
        m_prefs = std::make_unique<Preferences>(m_dir.filePath(QStringLiteral("s%1.sqlite").arg(++m_run)));
        // The token function answers "tok" for every request; exchangeSendsChangesAndKeepsState
        // checks it arrives as a bearer header.
        m_api = std::make_unique<NyroApi>(m_fake->origin(), [] { return QStringLiteral("tok"); });
        m_account = std::make_unique<FakeAccount>();
        m_family = std::make_unique<Family>(m_prefs.get());
        // The family is loaded before any sync exists, so a test's first exchange sees the family
        // exactly as the test put it.
        settle(m_family->load());
    }
    // Torn down in order of dependency: the sync refers to the account, API and preferences, and
    // the family to the preferences, so the sync goes first.
    void cleanup()
    {
        m_sync.reset();
        m_family.reset();
        m_account.reset();
        m_api.reset();
        m_prefs.reset();
    }

    void fingerprints_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QByteArray>("canonical");
        QTest::addColumn<QString>("fingerprint");
        // Object keys are sorted at each level while array elements keep their order; the expected
        // fingerprint is the hash of that canonical text.
        QTest::newRow("keys sorted at every depth, arrays kept")
            << QByteArray(R"({"b":1,"a":[{"d":2,"c":3},2]})")
            << QByteArray(R"({"a":[{"c":3,"d":2},2],"b":1})")
            << docfp::fnv1a64(R"({"a":[{"c":3,"d":2},2],"b":1})");
        // The fingerprint is hex without zero padding: this hash has a zero top digit, so 15
        // digits are expected, not 16.
        QTest::newRow("top bits zero: fewer digits")
            << QByteArray(R"({"n":0})") << QByteArray(R"({"n":0})") << "c81d5734a128495";
        // The canonical text puts the key beginning with byte 0xF0 before the one beginning with
        // 0xEF, the reverse of UTF-8 byte order.
        QTest::newRow("keys by UTF-16 units")
            << QByteArray("{\"\xef\xbd\xa1\":1,\"\xf0\x9f\x98\x80\":2}")
            << QByteArray("{\"\xf0\x9f\x98\x80\":2,\"\xef\xbd\xa1\":1}")
            << docfp::fnv1a64("{\"\xf0\x9f\x98\x80\":2,\"\xef\xbd\xa1\":1}");
    }
    void fingerprints()
    {
        QFETCH(QByteArray, json);
        QFETCH(QByteArray, canonical);
        QFETCH(QString, fingerprint);
        const Json value = jsonread::parse(json);
        QCOMPARE(docfp::canonicalText(value), canonical);
        QCOMPARE(docfp::fingerprint(value), fingerprint);
        // These fixed checks, the same for every row, pin fnv1a64 to the standard 64-bit FNV-1a
        // results for the empty string and "a".
        QCOMPARE(docfp::fnv1a64(""), QString("cbf29ce484222325"));
        QCOMPARE(docfp::fnv1a64("a"), QString("af63dc4c8601ec8c"));
    }

    // A kept fingerprint is compared as text: the 16-digit form of a
    // fingerprint with a leading zero is another text and resends the document.
    void keptFingerprintComparesAsText_data()
    {
        QTest::addColumn<QString>("kept");
        QTest::addColumn<int>("changes");
        QTest::newRow("same text") << "c81d5734a128495" << 0;
        QTest::newRow("zero-padded") << "0c81d5734a128495" << 1;
    }
    void keptFingerprintComparesAsText()
    {
        QFETCH(QString, kept);
        QFETCH(int, changes);
        FakeSource source;
        source.ownKinds = {"k"};
        // The held document is {"n":0}, whose fingerprint is the 15-digit text of the fingerprints
        // table, so only the form of the kept text decides.
        source.held.emplace_back(docId("k", "x"), Json{{"n", 0}});
        // Kept fingerprints are stored as one JSON object mapping document id to fingerprint text.
        const QString fps = QString::fromUtf8(
            jsonread::dump(Json{{jsonread::utf8(docId("k", "x")), jsonread::utf8(kept)}}));
        settle(m_prefs->setString(KalvoraSync::fingerprintsKey, fps));
        // The kept user matches the account's "7", so the kept fingerprints are used rather than
        // discarded.
        settle(m_prefs->setString(KalvoraSync::userKey, "7"));
        m_fake->route("POST", syncPath, answer());
        makeSync({&source});

        QCOMPARE(settle(m_sync->sync()).value, std::optional(true));
        // One change sent means the kept text did not match; zero means the document was taken as
        // unchanged.
        QCOMPARE(int(requestBody(m_fake->requestsTo(syncPath).value(0))["changes"].size()), changes);
    }

    void exchangeSendsChangesAndKeepsState()
    {
        settle(m_family->put(member("Asha")));
        m_fake->route("POST", syncPath, answer(Json::array(), "cur-1"));
        makeSync({m_family.get()});

        QCOMPARE(settle(m_sync->sync()).value, std::optional(true));
        const auto request = m_fake->requestsTo(syncPath).value(0);
        QCOMPARE(request.header("Authorization"), QByteArray("Bearer tok"));
        const Json body = requestBody(request);
        // No cursor is kept yet, so since goes out as JSON null.
        QCOMPARE(jsonread::dump(body["since"]), QByteArray("null"));
        QCOMPARE(int(body["changes"].size()), 1);
        const Json &change = body["changes"][0];
        QCOMPARE(jsonread::dump(change["kind"]), QByteArray(R"("fk.family")"));
        QCOMPARE(jsonread::dump(change["key"]), QByteArray(R"("family")"));
        QCOMPARE(jsonread::dump(change["data"]), jsonread::dump(m_family->toJson()));
        QVERIFY(!m_sync->status());
        // After a successful exchange the cursor, the account and the sent fingerprints are all
        // written to the preferences store.
        QCOMPARE(pref(KalvoraSync::cursorKey), std::optional<QString>("cur-1"));
        QCOMPARE(pref(KalvoraSync::userKey), std::optional<QString>("7"));
        QVERIFY(pref(KalvoraSync::fingerprintsKey)
                    .value_or(QString())
                    .contains(docfp::fingerprint(m_family->toJson())));

        // Nothing changed: the next exchange sends the cursor and no change.
        QCOMPARE(settle(m_sync->sync()).value, std::optional(true));
        const Json next = requestBody(m_fake->requestsTo(syncPath).value(1));
        // The whole body is compared: the kept cursor as since, and an empty changes array rather
        // than a missing one.
        QCOMPARE(jsonread::dump(next), QByteArray(R"({"since":"cur-1","changes":[]})"));
    }

    void removingTheLastMemberSendsADeletion()
    {
        const Member only = member("Asha");
        settle(m_family->put(only));
        m_fake->route("POST", syncPath, answer());
        makeSync({m_family.get()});
        QCOMPARE(settle(m_sync->sync()).value, std::optional(true));
        // The first exchange kept the family's fingerprint, which is what makes the later removal
        // a deletion to send.
        QVERIFY(m_sync->fingerprints().contains(jsonread::utf8(familyId)));

        // Removing the last member leaves no family document, so the next exchange sends a
        // deletion with null data.
        settle(m_family->remove(only.id()));
        QCOMPARE(settle(m_sync->sync()).value, std::optional(true));
        const Json body = requestBody(m_fake->requestsTo(syncPath).value(1));
        QCOMPARE(jsonread::dump(body["changes"]),
                 QByteArray(R"([{"kind":"fk.family","key":"family","data":null,"deleted":true}])"));
        // A sent deletion also drops the document's fingerprint.
        QVERIFY(!m_sync->fingerprints().contains(jsonread::utf8(familyId)));
    }

    void receivedDocuments_data()
    {
        QTest::addColumn<QByteArray>("docs");
        QTest::addColumn<int>("appliedDocs");
        QTest::addColumn<QStringList>("keptIds");
        const QByteArray sameAsHeld = R"([{"kind":"k","key":"held","data":{"v":1}}])";
        // Same data as the source held at the first exchange, whose fingerprint was kept then; ids
        // here are kind and key joined by the \x01 byte, the form the fingerprints are keyed by.
        QTest::newRow("identical to the last exchange: not applied")
            << sameAsHeld << 0 << QStringList{"k\x01held"};
        QTest::newRow("changed: applied")
            << QByteArray(R"([{"kind":"k","key":"held","data":{"v":2}}])") << 1 << QStringList{"k\x01held"};
        // A deletion for an id with no kept fingerprint changes nothing locally.
        QTest::newRow("deletion of a document not here: not applied")
            << QByteArray(R"([{"kind":"k","key":"nothere","data":null,"deleted":true}])") << 0
            << QStringList{"k\x01held"};
        // The deletion is applied and its fingerprint goes with it, so nothing is kept afterwards;
        // the data field does not stop it counting as a deletion.
        QTest::newRow("deletion of a held document: applied")
            << QByteArray(R"([{"kind":"k","key":"held","data":{"v":1},"deleted":true}])") << 1
            << QStringList{};
        // No source owns "other", so it is neither applied nor fingerprinted, while the new "k"
        // document in the same reply is both.
        QTest::newRow("kind nobody owns: ignored, no fingerprint")
            << QByteArray(
                   R"([{"kind":"other","key":"x","data":{"a":1}},{"kind":"k","key":"new","data":{"b":1}}])")
            << 1 << QStringList{"k\x01held", "k\x01new"};
    }
    void receivedDocuments()
    {
        QFETCH(QByteArray, docs);
        QFETCH(int, appliedDocs);
        QFETCH(QStringList, keptIds);
        FakeSource source;
        source.ownKinds = {"k"};
        source.held.emplace_back(docId("k", "held"), Json{{"v", 1}});
        // Queued replies are used in order: the exchange from start() gets no documents, the
        // second gets the row's.
        m_fake->enqueue("POST", syncPath, answer());
        m_fake->enqueue("POST", syncPath, answer(jsonread::parse(docs)));
        makeSync({&source});
        m_sync->start(); // the first exchange, and listening to the source
        QTRY_COMPARE(m_fake->countTo(syncPath), 1);
        // Both waits matter: the request can be logged before the first exchange has finished and
        // cleared busy.
        QTRY_VERIFY(!m_sync->busy());
        QCOMPARE(settle(m_sync->sync()).value, std::optional(true));

        int applied = 0;
        for (const auto &batch : std::as_const(source.applied))
            applied += int(batch.size());
        QCOMPARE(applied, appliedDocs);
        QStringList ids;
        // The ids of the fingerprints kept after both exchanges, sorted so the comparison ignores
        // map order.
        for (auto it = m_sync->fingerprints().begin(); it != m_sync->fingerprints().end(); ++it)
            ids.append(jsonread::qstr(it.key()));
        ids.sort();
        QCOMPARE(ids, keptIds);
        // The owner's own save of what it was given schedules nothing.
        QVERIFY(!m_sync->debouncing());
    }

    void failuresSetTheStatus_data()
    {
        QTest::addColumn<FakeReply>("reply");
        QTest::addColumn<QString>("status");
        // Not ok without an error text falls back to the status "sync".
        QTest::newRow("not ok, no message") << FakeReply::json(200, Json{{"ok", false}}) << "sync";
        QTest::newRow("not ok, message")
            << FakeReply::json(200, Json{{"ok", false}, {"error", "Quota"}}) << "Quota";
        QTest::newRow("service error") << FakeReply::json(403, Json{{"error", "Forbidden"}}) << "Forbidden";
        // A dropped connection reads as "offline", not as a service error.
        QTest::newRow("no connection") << FakeReply::of(Mode::Drop) << "offline";
        // A docs value that is not an array is skipped; the empty status means the exchange still
        // counts as success.
        QTest::newRow("malformed docs are skipped, not fatal")
            << FakeReply::json(200, Json{{"ok", true}, {"docs", "nonsense"}}) << "";
    }
    void failuresSetTheStatus()
    {
        QFETCH(FakeReply, reply);
        QFETCH(QString, status);
        settle(m_family->put(member("Asha")));
        m_fake->route("POST", syncPath, reply);
        makeSync({m_family.get()});
        QSignalSpy notified(m_sync.get(), &KalvoraSync::changed);
        const auto out = settle(m_sync->sync());
        // The exchange succeeds exactly when the row expects no status.
        QCOMPARE(out.value, std::optional(status.isEmpty()));
        QCOMPARE(m_sync->statusText(), status);
        QVERIFY(!m_sync->busy());
        // Exactly two change notifications per exchange, whatever its outcome.
        QCOMPARE(notified.size(), 2);
        // A failed exchange writes no fingerprints, so the family is still new at the next try.
        if (!status.isEmpty())
            QVERIFY(!pref(KalvoraSync::fingerprintsKey));
    }

    // The account card's line follows the exchange: "Syncing…" for the
    // whole of it, then what it ended with.
    void cardLineFollowsTheExchange_data()
    {
        QTest::addColumn<FakeReply>("reply");
        QTest::addColumn<QString>("after");
        QTest::newRow("completed")
            << FakeReply::json(200, Json{{"ok", true}})
            << "Your family is kept in your ORVELA account (the same family as the website).";
        QTest::newRow("unreachable") << FakeReply::of(Mode::Drop)
                                     << "Offline — your family will sync when you are back online.";
        QTest::newRow("service message")
            << FakeReply::json(200, Json{{"ok", false}, {"error", "Quota"}}) << "Quota";
    }
    void cardLineFollowsTheExchange()
    {
        QFETCH(FakeReply, reply);
        QFETCH(QString, after);
        settle(m_family->put(member("Asha")));
        m_fake->route("POST", syncPath, reply);
        makeSync({m_family.get()});
        // Signed in with no sync object, the card shows its kept line, the same line expected
        // after a completed exchange.
        QCOMPARE(AccountCardModel::statusLineFor(true, nullptr),
                 QString("Your family is kept in your ORVELA account (the same family as the website)."));

        // Busy from the moment the exchange starts.
        auto running = m_sync->sync();
        QCOMPARE(AccountCardModel::statusLineFor(true, m_sync.get()), QString("Syncing…"));
        QTRY_VERIFY(!m_sync->busy());
        QCOMPARE(AccountCardModel::statusLineFor(true, m_sync.get()), after);
        // Signed out, the card asks to sign in whatever the sync's state.
        QVERIFY(AccountCardModel::statusLineFor(false, m_sync.get()).startsWith("Sign in with your ORVELA"));
    }

    void burstOfEditsIsOneExchange()
    {
        m_fake->route("POST", syncPath, answer());
        makeSync({m_family.get()});
        m_sync->start();
        QCOMPARE(m_fake->countTo(syncPath), 0); // started before the family holds anything
        QTRY_VERIFY(!m_sync->busy());
        // Forgets what start sent, so the counts below cover only the two edits.
        m_fake->clearLog();

        settle(m_family->put(member("Asha")));
        // Both edits land within one debounce period and go out as one exchange.
        settle(m_family->put(member("Ravi")));
        QTRY_COMPARE(m_fake->countTo(syncPath), 1);
        QTRY_VERIFY(!m_sync->busy());
        // Twice the debounce: long enough for a second exchange to appear if each edit had
        // scheduled its own.
        QTest::qWait(400);
        QCOMPARE(m_fake->countTo(syncPath), 1);
        const Json body = requestBody(m_fake->requestsTo(syncPath).value(0));
        // The single change holds both members, so the second edit was not lost in the fold.
        QCOMPARE(int(jsonread::member(body["changes"][0]["data"], "members").size()), 2);

        // Signed out, edits schedule nothing.
        m_account->signedIn = false;
        // signedIn was changed without emitting changed(), so only the check made when an edit
        // arrives can keep the debounce from starting.
        settle(m_family->put(member("Mina")));
        QVERIFY(!m_sync->debouncing());
    }

    void requestsWhileBusyFoldIntoOne()
    {
        settle(m_family->put(member("Asha")));
        // The enqueued reply is used first and held by the fake until release(); later requests
        // get the routed answer.
        m_fake->enqueue("POST", syncPath, FakeReply::of(Mode::Hold, 200, R"({"ok":true})"));
        m_fake->route("POST", syncPath, answer());
        makeSync({m_family.get()});

        auto first = m_sync->sync();
        QTRY_COMPARE(m_fake->heldCount(), 1);
        QVERIFY(m_sync->busy());
        for (int i = 0; i < 3; ++i)
            QCOMPARE(settle(m_sync->sync()).value, std::optional(false));
        m_fake->release();
        // The three refused requests fold into one follow-up exchange after release: two in all,
        // not four.
        QTRY_COMPARE(m_fake->countTo(syncPath), 2);
        QTRY_VERIFY(!m_sync->busy());
        QTest::qWait(200);
        QCOMPARE(m_fake->countTo(syncPath), 2);
    }

    void signInRunsOneExchange()
    {
        m_account->signedIn = false;
        m_fake->route("POST", syncPath, answer());
        makeSync({m_family.get()});
        m_sync->start();
        QCOMPARE(m_fake->countTo(syncPath), 0);

        // The change to signed in starts the one exchange.
        m_account->set(true);
        QTRY_COMPARE(m_fake->countTo(syncPath), 1);
        QTRY_VERIFY(!m_sync->busy());
        // Further notifications while signed in start nothing.
        Q_EMIT m_account->changed();
        Q_EMIT m_account->changed();
        QTest::qWait(100);
        QCOMPARE(m_fake->countTo(syncPath), 1);
        // After stop() the account's notifications start nothing, even a full sign-out and
        // sign-in.
        m_sync->stop();
        m_account->set(false);
        m_account->set(true);
        QTest::qWait(100);
        QCOMPARE(m_fake->countTo(syncPath), 1);
    }

    void accountChangeDropsTheKeptState_data()
    {
        QTest::addColumn<QString>("keptUser");
        QTest::addColumn<QByteArray>("since");
        QTest::addColumn<int>("changes");
        // Same account: the kept cursor "c1" goes out as since and the kept fingerprint matches,
        // so no change is sent.
        QTest::newRow("same account") << "7" << QByteArray(R"("c1")") << 0;
        // Another kept account: cursor and fingerprints are dropped, so since is null and the
        // family is sent.
        QTest::newRow("another account") << "8" << QByteArray("null") << 1;
    }
    void accountChangeDropsTheKeptState()
    {
        QFETCH(QString, keptUser);
        QFETCH(QByteArray, since);
        QFETCH(int, changes);
        settle(m_family->put(member("Asha")));
        // The kept fingerprint is that of the family as it is now, so only a change of account can
        // make it count as changed.
        const QString fps = QString::fromUtf8(jsonread::dump(
            Json{{jsonread::utf8(familyId), jsonread::utf8(docfp::fingerprint(m_family->toJson()))}}));
        settle(m_prefs->setString(KalvoraSync::cursorKey, "c1"));
        settle(m_prefs->setString(KalvoraSync::fingerprintsKey, fps));
        settle(m_prefs->setString(KalvoraSync::userKey, keptUser));
        m_fake->route("POST", syncPath, answer());
        makeSync({m_family.get()});

        QCOMPARE(settle(m_sync->sync()).value, std::optional(true));
        const Json body = requestBody(m_fake->requestsTo(syncPath).value(0));
        QCOMPARE(jsonread::dump(body["since"]), since);
        QCOMPARE(int(body["changes"].size()), changes);
        // The kept user becomes the current account in both rows.
        QCOMPARE(pref(KalvoraSync::userKey), std::optional<QString>("7"));

        // The same account again keeps what is in memory.
        QCOMPARE(settle(m_sync->sync()).value, std::optional(true));
        const Json same = requestBody(m_fake->requestsTo(syncPath).value(1));
        // "c2" is answer()'s default cursor, kept from the first exchange.
        QCOMPARE(jsonread::dump(same["since"]), QByteArray(R"("c2")"));
        QCOMPARE(int(same["changes"].size()), 0);

        // Another account later in the same run starts over too: the first
        // account's cursor would hide the second's documents, and its
        // fingerprints would keep the family from being sent.
        m_account->set(false);
        m_account->id = "9";
        // The id changes while signed out, so the sync meets the new account at the sign-in
        // notification.
        m_account->set(true);
        QCOMPARE(settle(m_sync->sync()).value, std::optional(true));
        const Json next = requestBody(m_fake->requestsTo(syncPath).value(2));
        QCOMPARE(jsonread::dump(next["since"]), QByteArray("null"));
        QCOMPARE(int(next["changes"].size()), 1);
        QCOMPARE(pref(KalvoraSync::userKey), std::optional<QString>("9"));
    }
};

// Replaces QTEST_MAIN, so the headless defaults and the isolated home are set before the
// application object exists.
KALVORA_TEST_MAIN(TestKalvoraSync)
#include "test_kalvora_sync.moc"
