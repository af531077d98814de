// The help center's rules: topic documents, the search, the opened topic and the identity of
// its row, the kept and built-in topic lists, and what the answers to questions and tickets
// turn into, against the scripted fake service and a real preferences store.

#include "fake_service.h"
#include "link/nyro_help.h"
#include "link/nyro_help_chat_model.h"
#include "link/nyro_help_state.h"
#include "link/nyro_help_topic_model.h"
#include "outcome.h"
#include "storage/preferences.h"
#include "test_main.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

using testsupport::FakeReply;
using testsupport::FakeService;
using testsupport::settle;
using Json = jsonread::Json;
namespace {

// Starts from the id and then copies every field in, so an "id" among the fields would replace it.
// For example, ("t1", {title: "Vaastu Score"}) gives {id: "t1", title: "Vaastu Score"}.
Json topic(const char *id, Json fields = Json::object())
{
    Json t{{"id", id}};
    for (auto it = fields.begin(); it != fields.end(); ++it)
        t[it.key()] = it.value();
    return t;
}

// Collects each topic's "id" text in list order, so order mismatches fail the compare.
QStringList idsOf(const std::vector<Json> &topics)
{
    QStringList ids;
    for (const Json &t : topics)
        ids << jsonread::text(t, "id");
    return ids;
}

// Reads the shown rows top to bottom through TopicIdRole.
QStringList shownIds(NyroHelpTopicModel *model)
{
    QStringList ids;
    for (int r = 0; r < model->rowCount(); ++r)
        ids << model->data(model->index(r), NyroHelpTopicModel::TopicIdRole).toString();
    return ids;
}

// The list and the order the tests expect to be shown when nothing is kept on the device and the
// service gives no topics.
const QStringList builtinIds = {u"kalvora-app"_s, u"family-kalvora"_s, u"deep-report"_s, u"apps-overview"_s,
                                u"hub-app"_s};

} // namespace

class TestHelp : public QObject {
    Q_OBJECT

    FakeService m_fake;
    // Holds one preferences file per store, so no store sees another case's saved topics.
    QTemporaryDir m_dir;
    std::unique_ptr<Preferences> m_store;
    // Numbers the store files: the first store is prefs-1.sqlite, the next prefs-2.sqlite, and so
    // on.
    int m_storeNo = 0;

    // A fresh store for each case.
    Preferences *freshStore()
    {
        // The old store is destroyed before its replacement is opened.
        m_store.reset();
        m_store = std::make_unique<Preferences>(m_dir.filePath(u"prefs-%1.sqlite"_s.arg(++m_storeNo)));
        return m_store.get();
    }

    // Sets the fake's reply to GET on the topics path.
    void routeTopics(FakeReply reply) { m_fake.route("GET", nyrohelp::topicsPath.toUtf8(), std::move(reply)); }

private Q_SLOTS:
    // Starts listening once for the whole run. keptAndBuiltInTopics stops the fake and restarts it
    // on the same port.
    void initTestCase() { QVERIFY(m_fake.listen()); }

    void topicDocuments_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QStringList>("ids");
        // Two shapes are read: a bare array, or an object whose "topics" is an array, and both
        // keep their order. Elements that are not objects are dropped, and a nested array is not
        // searched into. Any other text gives no topics.
        QTest::newRow("array") << QByteArray(R"([{"id":"a"},{"id":"b"}])") << QStringList{u"a"_s, u"b"_s};
        QTest::newRow("object") << QByteArray(R"({"ok":true,"topics":[{"id":"b"},{"id":"a"}]})")
                                << QStringList{u"b"_s, u"a"_s};
        QTest::newRow("elements that are no object")
            << QByteArray(R"([1,"x",{"id":"a"},null,[{"id":"z"}]])") << QStringList{u"a"_s};
        QTest::newRow("object without topics") << QByteArray(R"({"items":[{"id":"a"}]})") << QStringList{};
        QTest::newRow("topics not a list") << QByteArray(R"({"topics":{"id":"a"}})") << QStringList{};
        QTest::newRow("not JSON") << QByteArray("<html>oops</html>") << QStringList{};
        QTest::newRow("empty") << QByteArray() << QStringList{};
    }

    void topicDocuments()
    {
        QFETCH(QByteArray, text);
        QFETCH(QStringList, ids);
        QCOMPARE(idsOf(nyrohelp::_decode(text)), ids);
    }

    void searchRule_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("nothing typed") << u""_s << QStringList{u"t1"_s, u"t2"_s, u"t3"_s, u"t4"_s, u"t5"_s};
        QTest::newRow("only spaces") << u"  \t "_s << QStringList{u"t1"_s, u"t2"_s, u"t3"_s, u"t4"_s, u"t5"_s};
        // Both words, in any field and order, whatever the case and the spaces around them.
        QTest::newRow("two words") << u"  Vaastu   SCORE "_s << QStringList{u"t1"_s, u"t2"_s, u"t4"_s};
        QTest::newRow("one word") << u"vaastu"_s << QStringList{u"t1"_s, u"t2"_s, u"t3"_s, u"t4"_s};
        // A plain piece of text, not a whole word.
        QTest::newRow("part of a word") << u"astu"_s << QStringList{u"t1"_s, u"t2"_s, u"t3"_s, u"t4"_s};
        // Flow and tips are shown but not searched.
        QTest::newRow("words in tips") << u"compass"_s << QStringList{};
        // Both words appear only in t5's steps, which shows steps are searched even though flow is
        // not.
        QTest::newRow("steps are searched") << u"door pada"_s << QStringList{u"t5"_s};
        // "nadi" appears in no topic, so requiring every word leaves nothing.
        QTest::newRow("no match") << u"vaastu nadi"_s << QStringList{};
    }

    void searchRule()
    {
        QFETCH(QString, query);
        QFETCH(QStringList, shown);
        const std::vector<Json> topics = {
            topic("t1", {{"title", "Vaastu Score"}}),
            topic("t2", {{"summary", "the SCORE"}, {"tags", {"vaastu"}}}),
            topic("t3", {{"purpose", "Vaastu placements"}, {"tips", {"score with a compass"}}}),
            topic("t4", {{"tags", {"home"}}, {"steps", {"Fill the vaastu part", "See the score"}}}),
            topic("t5", {{"steps", {"Choose the door and its pada"}}, {"flow", {"vaastu score"}}}),
        };
        QCOMPARE(idsOf(nyrohelp::shown(topics, query, QString())), shown);
    }

    void openedTopicComesFirstUnderItsOwnIdentity()
    {
        // The topics route answers 500, so the state falls back to the five built-in topics.
        NyroHelpState state(m_fake.origin(), freshStore());
        routeTopics(FakeReply::raw(500, "{}"));
        state.load();
        QTRY_COMPARE(state.topicCount(), 5);
        NyroHelpTopicModel *rows = state.topics();
        QCOMPARE(shownIds(rows), builtinIds);

        // A row opened by hand keeps its state while the search changes around it.
        rows->setExpanded(0, true);
        state.setQuery(u"kalvora"_s);
        QCOMPARE(shownIds(rows).value(0), u"kalvora-app"_s);
        QVERIFY(rows->isExpanded(0));

        // A source chip: the filter goes, that topic comes first and starts open, as a new row.
        state.setQuery(u"account"_s);
        // Opening clears the query, puts the chosen topic first and opens it. Row keys follow
        // "help-<id>-<true|false>", with true on the opened topic only. It therefore gets a new
        // key, while kalvora-app keeps its own key and stays open.
        state.openTopic(u"deep-report"_s);
        QCOMPARE(state.query(), QString());
        QCOMPARE(shownIds(rows), (QStringList{u"deep-report"_s, u"kalvora-app"_s, u"family-kalvora"_s,
                                             u"apps-overview"_s, u"hub-app"_s}));
        QCOMPARE(rows->data(rows->index(0), NyroHelpTopicModel::RowKeyRole).toString(), u"help-deep-report-true"_s);
        QVERIFY(rows->isExpanded(0));
        QCOMPARE(rows->data(rows->index(1), NyroHelpTopicModel::RowKeyRole).toString(),
                 u"help-kalvora-app-false"_s);
        QVERIFY(rows->isExpanded(1));
        // The opened row is closed by hand here. The checks that follow show that opening it again
        // still starts it open.
        rows->setExpanded(0, false);

        // Another source: the first topic is no longer the opened one, and is a closed row again.
        state.openTopic(u"hub-app"_s);
        // Opening hub-app moves the true key to it. deep-report goes back to its "-false" key and
        // shows closed.
        QCOMPARE(shownIds(rows).value(0), u"hub-app"_s);
        QVERIFY(rows->isExpanded(0));
        const int report = int(shownIds(rows).indexOf(u"deep-report"_s));
        QCOMPARE(rows->data(rows->index(report), NyroHelpTopicModel::RowKeyRole).toString(),
                 u"help-deep-report-false"_s);
        QVERIFY(!rows->isExpanded(report));
        // Back to it: it opens again, as the opened topic always starts.
        state.openTopic(u"deep-report"_s);
        QVERIFY(rows->isExpanded(0));
    }

    // Numbers steps from 1 with ". " and marks tips with "• ". A missing summary reads as empty,
    // an empty flow reads as an empty list, and a topic with no icon reads as 📘.
    void topicLines()
    {
        NyroHelpTopicModel rows;
        rows.setTopics({topic("x", {{"steps", {"One", "Two"}}, {"flow", Json::array()}, {"tips", {"Tip"}}})}, {});
        const QModelIndex at = rows.index(0);
        QCOMPARE(rows.data(at, NyroHelpTopicModel::IconRole).toString(), u"📘"_s);
        QCOMPARE(rows.data(at, NyroHelpTopicModel::SummaryRole).toString(), QString());
        QCOMPARE(rows.data(at, NyroHelpTopicModel::StepsRole).toStringList(), (QStringList{u"1. One"_s, u"2. Two"_s}));
        QCOMPARE(rows.data(at, NyroHelpTopicModel::FlowRole).toStringList(), QStringList());
        QCOMPARE(rows.data(at, NyroHelpTopicModel::TipsRole).toStringList(), QStringList{u"• Tip"_s});
    }

    void keptAndBuiltInTopics()
    {
        Preferences *store = freshStore();
        // Nothing kept and no service: the built-in five, and the offline line.
        m_fake.stop();
        {
            NyroHelpState state(m_fake.origin(), store);
            state.load();
            QTRY_VERIFY(state.offline());
            QCOMPARE(shownIds(state.topics()), builtinIds);
        }
        // Restarts on the old port so the origin used by later states still reaches the fake.
        QVERIFY(m_fake.listen(m_fake.port()));

        // An empty list, in either form, counts as none and leaves the kept list alone.
        const auto refresh = [&] { return settle(nyrohelp::nyroHelpRefresh(m_fake.origin(), store)); };
        // Both empty forms give an ok result with no topics, and nothing is written under
        // cacheKey.
        for (const QByteArray &empty : {QByteArray("[]"), QByteArray(R"({"topics":[]})")}) {
            routeTopics(FakeReply::raw(200, empty));
            const auto got = refresh();
            QVERIFY(got.ok());
            QVERIFY(!got.value->has_value());
            QVERIFY(!settle(store->getString(nyrohelp::cacheKey)).value->has_value());
        }
        // A status other than 200 with a good list is no list either.
        routeTopics(FakeReply::raw(201, R"([{"id":"x"}])"));
        QVERIFY(!refresh().value->has_value());

        // A good list is kept bare, without the wrapper, and shown on the next opening.
        routeTopics(FakeReply::raw(200, R"({"topics":[{"id":"s1"},7,{"id":"s2"}]})"));
        QCOMPARE(idsOf(refresh().value->value()), (QStringList{u"s1"_s, u"s2"_s}));
        QCOMPARE(settle(store->getString(nyrohelp::cacheKey)).value->value(), uR"([{"id":"s1"},{"id":"s2"}])"_s);
        // The service now fails with 503, so the state can only show topics from the store: the
        // kept s1 and s2, not the built-ins.
        routeTopics(FakeReply::raw(503, "{}"));
        {
            NyroHelpState state(m_fake.origin(), store);
            state.load();
            QTRY_VERIFY(state.offline());
            QCOMPARE(shownIds(state.topics()), (QStringList{u"s1"_s, u"s2"_s}));
        }
        // A kept list that cannot be read counts as none.
        QVERIFY(*settle(store->setString(nyrohelp::cacheKey, u"not json"_s)).value);
        QCOMPARE(idsOf(*settle(nyrohelp::nyroHelpSaved(store)).value), builtinIds);
    }

    void answers_data()
    {
        // Bold markers are removed from answers. Only object sources count, a numeric id 7 reads
        // as "7", and the string "x" is dropped. A 429 gives the fixed wait text even when an
        // answer field is present. A 200 without an answer gives an empty answer and no sources. A
        // page that is not JSON, or a reply cut short, gives the offline line.
        QTest::addColumn<FakeReply>("reply");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QStringList>("sources");
        QTest::newRow("answer") << FakeReply::raw(200, R"({"answer":"Press **Reveal** on the **Family** tab.",)"
                                                      R"("sources":[{"id":"a","title":"A"},"x",{"id":7,"title":"B"}]})")
                                << u"Press Reveal on the Family tab."_s << QStringList{u"a"_s, u"7"_s};
        QTest::newRow("too many") << FakeReply::raw(429, R"({"error":"slow down","answer":"x"})")
                                  << u"Too many requests — please try again later."_s << QStringList{};
        QTest::newRow("no answer field") << FakeReply::raw(200, R"({"sources":"none"})") << QString() << QStringList{};
        QTest::newRow("not JSON") << FakeReply::raw(502, "<html>Bad gateway</html>", "text/html")
                                  << u"No internet — showing the help saved on this device."_s << QStringList{};
        QTest::newRow("cut short") << FakeReply::of(FakeReply::Mode::CutShort, 200, R"({"answer":"a whole answer"})")
                                 << u"No internet — showing the help saved on this device."_s << QStringList{};
    }

    void answers()
    {
        QFETCH(FakeReply, reply);
        QFETCH(QString, answer);
        QFETCH(QStringList, sources);
        // A reply is queued for the ask endpoint. The log is cleared so requestsTo sees only this
        // case's request.
        m_fake.enqueue("POST", "/api/v1/help/ask", reply);
        m_fake.clearLog();
        NyroHelpState state(m_fake.origin(), freshStore());
        QSignalSpy asking(&state, &NyroHelpState::askingChanged);
        // A blank question is refused and adds no chat, which is why rowCount is 1 after the real
        // question. The stored question is trimmed.
        QVERIFY(!state.ask(u"   "_s));
        QVERIFY(state.ask(u"  How do I reveal?  "_s));
        QVERIFY(state.asking());
        // One question at a time.
        QVERIFY(!state.ask(u"And again?"_s));
        NyroHelpChatModel *chats = state.chats();
        QCOMPARE(chats->rowCount(), 1);
        QCOMPARE(chats->data(chats->index(0), NyroHelpChatModel::QuestionRole).toString(), u"How do I reveal?"_s);
        QVERIFY(!chats->data(chats->index(0), NyroHelpChatModel::AnsweredRole).toBool());
        QTRY_VERIFY(!state.asking());
        QCOMPARE(chats->data(chats->index(0), NyroHelpChatModel::AnswerRole).toString(), answer);
        QCOMPARE(chats->data(chats->index(0), NyroHelpChatModel::SourceIdsRole).toStringList(), sources);
        // The sent body holds the trimmed question together with the app "kalvora" and the
        // language "en".
        const Json sent = jsonread::parse(m_fake.requestsTo("/api/v1/help/ask").value(0).body);
        QCOMPARE(jsonread::text(sent, "question"), u"How do I reveal?"_s);
        QCOMPARE(jsonread::text(sent, "app"), u"kalvora"_s);
        QCOMPARE(jsonread::text(sent, "lang"), u"en"_s);
    }

    void tickets_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::addColumn<FakeReply>("reply");
        QTest::addColumn<QString>("notice");
        QTest::addColumn<bool>("sent");
        // The notice arrives as a message plus a suffix, and the suffix carries the ticket id.
        // Here "HC-7" ends the thanks.
        const QString thanks = u"Thank you — we will reply on your phone or email. Ticket no. HC-7"_s;
        const QString notSent = u"Could not send — please try again."_s;
        // A missing name is still sent. A blank message is refused before any request is made. ok
        // must be JSON true: the string "true" fails. 429 gives the wait text, and 422 or an HTML
        // 500 gives the not-sent text.
        QTest::newRow("no name") << u""_s << u" Call me "_s
                                 << FakeReply::raw(200, R"({"ok":true,"ticket_id":"HC-7"})") << thanks << true;
        QTest::newRow("no message") << u"Asha"_s << u"  "_s << FakeReply::raw(200, "{}")
                                    << u"Please write your message and a phone number or email."_s << false;
        QTest::newRow("too many") << u"Asha"_s << u"Hi"_s << FakeReply::raw(429, R"({"ok":false})")
                                  << u"Too many requests — please try again later."_s << true;
        QTest::newRow("refused") << u"Asha"_s << u"Hi"_s << FakeReply::raw(422, R"({"ok":false,"error":"no"})")
                                 << notSent << true;
        QTest::newRow("ok not true") << u"Asha"_s << u"Hi"_s << FakeReply::raw(200, R"({"ok":"true"})") << notSent
                                     << true;
        QTest::newRow("html error page") << u"Asha"_s << u"Hi"_s
                                         << FakeReply::raw(500, "<html><body>Error</body></html>", "text/html")
                                         << notSent << true;
    }

    void tickets()
    {
        QFETCH(QString, name);
        QFETCH(QString, message);
        QFETCH(FakeReply, reply);
        QFETCH(QString, notice);
        QFETCH(bool, sent);
        m_fake.route("POST", "/api/v1/help/ticket", reply);
        m_fake.clearLog();
        NyroHelpState state(m_fake.origin(), freshStore());
        QSignalSpy notices(&state, &NyroHelpState::notice);
        // The contact is passed with spaces around it; the body must hold it trimmed.
        state.sendTicket(name, u" 98765 43210 "_s, message);
        QTRY_COMPARE(notices.size(), 1);
        const QString suffix = notices[0][1].toString();
        // Rebuilds the full notice by joining message and suffix with a space, leaving out the
        // space when the suffix is empty.
        QCOMPARE(notices[0][0].toString() + (suffix.isEmpty() ? QString() : u" "_s + suffix), notice);
        QCOMPARE(m_fake.countTo("/api/v1/help/ticket"), sent ? 1 : 0);
        if (sent) {
            const Json body = jsonread::parse(m_fake.requestsTo("/api/v1/help/ticket").value(0).body);
            QCOMPARE(jsonread::text(body, "contact"), u"98765 43210"_s);
            // The message is sent trimmed, while the name is sent exactly as given, empty in the
            // first row.
            QCOMPARE(jsonread::text(body, "message"), message.trimmed());
            QCOMPARE(jsonread::text(body, "name"), name);
        }
    }

    void answersAfterThePageHasGoneAreDropped()
    {
        // The reply is held so that the state can be destroyed while the question is still
        // waiting.
        m_fake.enqueue("POST", "/api/v1/help/ask", FakeReply::of(FakeReply::Mode::Hold, 200, R"({"answer":"late"})"));
        auto state = std::make_unique<NyroHelpState>(m_fake.origin(), freshStore());
        QVERIFY(state->ask(u"Anyone?"_s));
        QTRY_COMPARE(m_fake.heldCount(), 1);
        // The state is gone before the held reply is released. The case passes if the late answer
        // arrives during the 100 ms wait without any failure.
        state.reset();
        m_fake.release();
        QTest::qWait(100);
    }
};

KALVORA_TEST_MAIN(TestHelp)
#include "test_help.moc"
