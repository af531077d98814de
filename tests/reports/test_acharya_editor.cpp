// Acharya's Edits without a window, against the fake service: the blocks
// as the editor changes them (edited markers, list and cover lines, table
// cells), the autosave after a burst of changes, saves that never overtake
// one another, the store on leaving, the final PDF, reset, and the entry
// that asks for a sign-in and a draft.

#include "fake_service.h"
#include "link/nyro_access.h"
#include "outcome.h"
#include "screens/acharya_edit/acharya_editor.h"
#include "screens/acharya_edit/acharya_entry.h"
#include "screens/acharya_edit/draft_line.h"
#include "screens/acharya_edit/draft_row.h"
#include "screens/kalvora/kalvora_reports_model.h"
#include "test_main.h"
#include "utils/file_share.h"
#include "utils/nyro_api.h"
#include "utils/platform_io.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;
using testsupport::FakeReply;
using testsupport::FakeService;
using testsupport::settle;
using Json = jsonread::Json;

// Documents compared by their compact JSON text.
#define QCOMPARE_JSON(actual, expected) QCOMPARE(jsonread::dump(actual), jsonread::dump(expected))

namespace {

// Every editor request in these tests goes to this path or to it with "/reset" or "/pdf" appended.
// saves() counts only POSTs to this exact path, so reset and PDF requests never show up as saves.
const QByteArray draftPath = "/api/v1/acharya/drafts/tok1";

// Parses a JSON text literal into a document. It is used with allBlocks so that each test starts
// from the same nine blocks.
Json blocksOf(const char *text)
{
    return Json::parse(text);
}

// Five plain blocks, then one of every other type.
const char *const allBlocks = R"([
  ["cover", "Family Report", "July 2026", ["Asha", "Ravi"]],
  ["h2", "Scores"],
  ["p", "The family is strong."],
  ["bul", ["one", "two", "three"]],
  ["tbl", [["Name", "Total"], ["Asha", 24.6]]],
  ["tri", [[1, 2, 3], [4, 5, 6]]],
  ["page"],
  ["spacer", 12],
  ["hsec", "Method"]
])";

// Builds the draft that the fake service returns on GET. "blocks" and "original" are the same
// array, so right after loading no block differs from its original, and blockTypes expects nine
// false edited flags.
Json draftWith(const Json &blocks)
{
    return Json{{"title", "Family Kalvora"}, {"subtitle", "July"}, {"acharya", ""},
                {"note", "Be calm."},        {"blocks", blocks},   {"original", blocks}};
}

// Reads one isEdited flag per row, in row order, so a whole model can be compared against one
// list.
QList<bool> editedFlags(const DraftBlockModel &model)
{
    QList<bool> out;
    for (int i = 0; i < model.rowCount(); ++i)
        out << model.isEdited(i);
    return out;
}

// Keeps only the text of each DraftLine in a block's LinesRole. The keys carry the generation, so
// dropping them keeps these comparisons free of it.
QStringList lineTexts(const DraftBlockModel &model, int block)
{
    QStringList out;
    const QVariantList lines = model.data(model.index(block), DraftBlockModel::LinesRole).toList();
    for (const QVariant &line : lines)
        out << line.value<DraftLine>().text;
    return out;
}

} // namespace

// One FakeService listens for the whole run. m_opened records each path handed to the replaced
// file opener, and m_openWorks sets what that opener reports back.
class TestAcharyaEditor : public QObject {
    Q_OBJECT

    FakeService m_fake;
    // Paths passed to the file opener, in call order; init clears it before each test.
    QList<QString> m_opened;
    // The value the fake opener returns. finalPdf sets it to false for its "no viewer" row.
    bool m_openWorks = true;

    // Parses the body of each POST to the exact draft path, in the order they were logged. GETs
    // and "/reset" or "/pdf" requests are left out. Because init clears the log, the count covers
    // only the current test.
    QList<Json> saves() const
    {
        QList<Json> out;
        for (const auto &r : m_fake.requestsTo(draftPath))
            if (r.method == "POST")
                out << Json::parse(r.body.toStdString());
        return out;
    }

    // An editor over the draft of `blocks`, loaded.
    std::unique_ptr<AcharyaEditor> editorOf(const Json &blocks,
                                            std::chrono::milliseconds delay = std::chrono::hours(1))
    {
        // The load reply wraps the draft under "draft" beside "ok": true.
        m_fake.route("GET", draftPath,
                     FakeReply::json(200, Json{{"ok", true}, {"draft", draftWith(blocks)}}));
        auto editor = std::make_unique<AcharyaEditor>();
        // Tests run the save themselves unless they ask for the real wait.
        editor->setSaveDelay(delay);
        // The token is set before componentComplete, which these tests call directly in place of a
        // QML engine to start the load.
        editor->setToken(u"tok1"_s);
        editor->componentComplete();
        // Waits up to 20 s for the load. Returning null makes the caller's QVERIFY(editor) fail
        // instead of working on an editor that never loaded.
        if (!QTest::qWaitFor([&] { return editor->loaded(); }, 20000))
            return nullptr;
        return editor;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The fake service must be listening before its origin is read on the next lines.
        QVERIFY(m_fake.listen());
        qputenv("KALVORA_SERVICE_ORIGIN", m_fake.origin().toUtf8());
        // Points the session bus at a path that does not exist, so nothing in the run can reach a
        // real desktop session bus.
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus");
        // The token provider returns an empty string while signed out, so requests go out without
        // a token.
        NyroApi::configure(m_fake.origin(),
                           [] { return NyroAccess::instance().token().value_or(QString()); });
        // Default save reply: HTTP 200 with ok true. Tests queue one-off replies on top of it when
        // they need a hold or a failure.
        m_fake.route("POST", draftPath, FakeReply::json(200, Json{{"ok", true}}));
        // Replaces the platform file opener. It records the path and returns m_openWorks, so no
        // viewer starts and each test chooses between "opened" and "not opened".
        PlatformIo::setFileOpener([this](QString path, QString) -> QCoro::Task<bool> {
            m_opened << path;
            co_return m_openWorks;
        });
    }

    // Runs before every test, so each test starts with an empty request log, no opened files and
    // an opener that succeeds.
    void init()
    {
        m_fake.clearLog();
        m_opened.clear();
        m_openWorks = true;
        // Sets the default success reply for saves again before each test.
        m_fake.route("POST", draftPath, FakeReply::json(200, Json{{"ok", true}}));
    }

    // An editor dropped with a change pending stores it on its way out;
    // let that save land before the next test counts saves.
    void cleanup() { QTest::qWait(400); }

    // Every block type: what it shows and which fields it has.
    void blockTypes()
    {
        auto editor = editorOf(blocksOf(allBlocks));
        QVERIFY(editor);
        // A reference to the model the editor owns. It stays valid while `editor` lives.
        const DraftBlockModel &m = *editor->blocks();
        auto role = [&](int i, int r) { return m.data(m.index(i), r); };
        // Nine blocks, one for each entry in allBlocks.
        QCOMPARE(m.rowCount(), 9);
        // The "spacer" block at index 7 reports the kind "other". Every other block reports its
        // own type tag.
        const QStringList kinds{u"cover"_s, u"h2"_s,   u"p"_s,     u"bul"_s, u"tbl"_s,
                                u"tri"_s,   u"page"_s, u"other"_s, u"hsec"_s};
        for (int i = 0; i < kinds.size(); ++i)
            QCOMPARE(role(i, DraftBlockModel::KindRole).toString(), kinds[i]);
        // Only the cover has a label here. Page and spacer blocks have empty labels.
        QCOMPARE(role(0, DraftBlockModel::LabelRole).toString(), u"Cover page"_s);
        QCOMPARE(role(6, DraftBlockModel::LabelRole).toString(), QString());
        QCOMPARE(role(7, DraftBlockModel::LabelRole).toString(), QString());
        // A "tri" block shows its cells joined by three spaces, one row per line:
        // [[1,2,3],[4,5,6]] gives "1   2   3\n4   5   6".
        QCOMPARE(role(5, DraftBlockModel::TextRole).toString(), u"1   2   3\n4   5   6"_s);
        // Page and spacer blocks show fixed placeholder text instead of content.
        QCOMPARE(role(6, DraftBlockModel::TextRole).toString(), u"— new page —"_s);
        QCOMPARE(role(7, DraftBlockModel::TextRole).toString(), u"— space —"_s);
        // The cover's fourth element, a list, is shown joined by line breaks.
        QCOMPARE(role(0, DraftBlockModel::LinesTextRole).toString(), u"Asha\nRavi"_s);
        // Field identities carry the generation.
        const QString g = QString::number(editor->generation());
        // Keys are the generation, then a tag with indices. The paragraph at block 2 gets "t2",
        // the cover's element 1 gets "c1-0", and its lines field gets "c3-0".
        QCOMPARE(role(2, DraftBlockModel::TextKeyRole).toString(), g + u"-t2"_s);
        QCOMPARE(role(0, DraftBlockModel::TextKeyRole).toString(), g + u"-c1-0"_s);
        QCOMPARE(role(0, DraftBlockModel::LinesKeyRole).toString(), g + u"-c3-0"_s);
        const QVariantList lines = role(3, DraftBlockModel::LinesRole).toList();
        // The second line of the list at block 3 ends in 3 while the list has three lines.
        // removeMiddleListLine shows it becoming 2 after one line is removed.
        QCOMPARE(lines.value(1).value<DraftLine>().key, g + u"-i3-1-3"_s);

        // The header row is the first; a number shows in its decimal form
        // and becomes a text once edited.
        const QVariantList rows = role(4, DraftBlockModel::RowsRole).toList();
        // Two rows, matching the two inner arrays of the "tbl" block.
        QCOMPARE(rows.size(), 2);
        QVERIFY(rows[0].value<DraftRow>().header);
        QVERIFY(!rows[1].value<DraftRow>().header);
        // Cell 1 of row 1 is the number 24.6, keyed "c4-1-1" for block 4, row 1, cell 1.
        const DraftLine cell = rows[1].value<DraftRow>().cells.value(1).value<DraftLine>();
        QCOMPARE(cell.text, u"24.6"_s);
        QCOMPARE(cell.key, g + u"-c4-1-1"_s);
        // Right after loading, blocks equal their originals, so no block is marked edited.
        QVERIFY(editedFlags(m) == QList<bool>(9, false));
        editor->setCell(4, 1, 1, u"25"_s);
        // The edited cell is stored as the string "25", not as a number.
        QCOMPARE_JSON(m.blocks()[4][1][1][1], Json("25"));
        QVERIFY(m.isEdited(4));
        // Typing rebuilds no field.
        QCOMPARE(editor->generation(), g.toInt());
    }

    void insertMarksEdited_data()
    {
        QTest::addColumn<QString>("blocks");
        QTest::addColumn<QList<bool>>("edited");
        // Inserting at position 3 gives [A, B, C, "", D, E]. Compared with the originals [A, B, C,
        // D, E], positions 3, 4 and 5 differ, and position 5 has no original at all.
        QTest::newRow("five different blocks") << uR"([["h2","A"],["p","B"],["p","C"],["p","D"],["p","E"]])"_s
                                               << QList<bool>{false, false, false, true, true, true};
        // A shifted block equal to the one generated at its new place is not edited.
        QTest::newRow("two equal blocks at the end")
            << uR"([["h2","A"],["p","B"],["p","C"],["p","X"],["p","X"]])"_s
            << QList<bool>{false, false, false, true, false, true};
    }

    // A paragraph inserted after the third of five blocks.
    void insertMarksEdited()
    {
        QFETCH(QString, blocks);
        QFETCH(QList<bool>, edited);
        auto editor = editorOf(Json::parse(blocks.toStdString()));
        QVERIFY(editor);
        const int before = editor->generation();
        // The argument is the block the new paragraph follows, so it lands at index 3.
        editor->insertParagraph(2);
        QCOMPARE_JSON(editor->blocks()->blocks()[3], Json::array({"p", ""}));
        QCOMPARE(editedFlags(*editor->blocks()), edited);
        // A structural change raises the generation by one, which rebuilds the field keys. Typing
        // in blockTypes leaves it unchanged.
        QCOMPARE(editor->generation(), before + 1);
        // The insert also schedules a save, like any change.
        QVERIFY(editor->savePending());
    }

    void menuAtTheEnds_data()
    {
        QTest::addColumn<bool>("up");
        QTest::addColumn<int>("block");
        QTest::newRow("move up the first") << true << 0;
        // Index 4 is the last of the five blocks used below.
        QTest::newRow("move down the last") << false << 4;
    }

    // Nothing moves, yet it counts as a change and is saved.
    void menuAtTheEnds()
    {
        QFETCH(bool, up);
        QFETCH(int, block);
        const Json blocks = Json::parse(R"([["h2","A"],["p","B"],["p","C"],["p","D"],["p","E"]])");
        auto editor = editorOf(blocks);
        QVERIFY(editor);
        const int before = editor->generation();
        // Moving the first block up or the last block down leaves the order as it was.
        if (up)
            editor->moveUp(block);
        else
            editor->moveDown(block);
        QCOMPARE_JSON(editor->blocks()->blocks(), blocks);
        QCOMPARE(editor->generation(), before + 1);
        // The status reports saving as soon as a save is pending, even though the delay here is an
        // hour.
        QCOMPARE(editor->status(), u"saving"_s);
        QCOMPARE(editor->statusText(), u"Saving…"_s);
        QVERIFY(editor->savePending());
        // Sends the pending save now instead of waiting for the delay.
        editor->runPendingSave();
        QTRY_COMPARE(saves().size(), 1);
        QCOMPARE_JSON(saves()[0]["blocks"], blocks);
        QTRY_COMPARE(editor->status(), u"saved"_s);
    }

    void moveAndRemove()
    {
        auto editor = editorOf(Json::parse(R"([["h2","A"],["p","B"],["p","C"]])"));
        QVERIFY(editor);
        // [A, B, C] → [B, A, C].
        editor->moveDown(0);
        QCOMPARE_JSON(editor->blocks()->blocks(), Json::parse(R"([["p","B"],["h2","A"],["p","C"]])"));
        // [B, A, C] → [B, C, A].
        editor->moveUp(2);
        QCOMPARE_JSON(editor->blocks()->blocks(), Json::parse(R"([["p","B"],["p","C"],["h2","A"]])"));
        // The heading goes after block 0, giving [B, h2 "", C, A], and remove(3) then drops A.
        editor->insertHeading(0);
        editor->remove(3);
        QCOMPARE_JSON(editor->blocks()->blocks(), Json::parse(R"([["p","B"],["h2",""],["p","C"]])"));
        // Against the originals [A, B, C]: B differs from A, the empty heading differs from B, and
        // C equals C, so only the first two are edited.
        QCOMPARE(editedFlags(*editor->blocks()), (QList<bool>{true, true, false}));
    }

    // Removing the middle line of three leaves the first and the third,
    // in fields built afresh.
    void removeMiddleListLine()
    {
        auto editor = editorOf(blocksOf(allBlocks));
        QVERIFY(editor);
        const DraftBlockModel &m = *editor->blocks();
        // Key of the first line, taken before the removal, to show that unchanged lines still get
        // new keys.
        const QString oldKey
            = m.data(m.index(3), DraftBlockModel::LinesRole).toList()[0].value<DraftLine>().key;
        editor->removeLine(3, 1);
        QCOMPARE(lineTexts(m, 3), (QStringList{u"one"_s, u"three"_s}));
        const QVariantList lines = m.data(m.index(3), DraftBlockModel::LinesRole).toList();
        // The first line's text is unchanged, but its key differs because the removal raised the
        // generation.
        QVERIFY(lines[0].value<DraftLine>().key != oldKey);
        QCOMPARE(lines[1].value<DraftLine>().key, QString::number(editor->generation()) + u"-i3-1-2"_s);
        QVERIFY(m.isEdited(3));
        QVERIFY(editor->savePending());

        // Adds an empty line at the end of the list.
        editor->addLine(3);
        QCOMPARE(lineTexts(m, 3), (QStringList{u"one"_s, u"three"_s, QString()}));
        editor->setLine(3, 2, u"four"_s);
        QCOMPARE_JSON(m.blocks()[3][1], Json::parse(R"(["one","three","four"])"));
    }

    void coverLines_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        // An empty line between two breaks is kept as an empty entry.
        QTest::newRow("empty middle line") << u"Asha\n\nRavi"_s << uR"(["Asha","","Ravi"])"_s;
        // A trailing break gives a trailing empty entry, so text ending in "\n" stores two
        // entries.
        QTest::newRow("trailing break") << u"Asha\n"_s << uR"(["Asha",""])"_s;
        QTest::newRow("one line") << u"Asha"_s << uR"(["Asha"])"_s;
    }

    // The cover's lines field is split at every line break.
    void coverLines()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        auto editor = editorOf(blocksOf(allBlocks));
        QVERIFY(editor);
        // Replaces the cover's fourth element with the typed text split into lines.
        editor->setCoverLines(0, typed);
        // Sets element 2 of the cover array, so the stored cover shows both edits side by side.
        editor->setText(0, 2, u"August"_s);
        QCOMPARE_JSON(editor->blocks()->blocks()[0],
                      Json::array({"cover", "Family Report", "August", Json::parse(stored.toStdString())}));
        editor->runPendingSave();
        QTRY_COMPARE(saves().size(), 1);
        // The saved body carries the same split list as the model.
        QCOMPARE_JSON(saves()[0]["blocks"][0][3], Json::parse(stored.toStdString()));
    }

    // Three changes in a row: one save, with the last text, once the wait
    // after the last change is over; the status says Saving… until then.
    void burstMakesOneSave()
    {
        // Uses the real delay, so the save is started by the editor's own timer.
        auto editor = editorOf(blocksOf(allBlocks), AcharyaEditor::defaultSaveDelay);
        QVERIFY(editor);
        // The default delay is 900 ms. The 20 s wait below leaves plenty of room for it.
        QCOMPARE(editor->saveDelay(), std::chrono::milliseconds(900));
        // The status text after loading, before any change.
        QCOMPARE(editor->statusText(), u"All changes saved"_s);
        editor->setText(2, 1, u"a"_s);
        editor->setText(2, 1, u"ab"_s);
        // Each change restarts the wait, so three quick changes lead to a single save.
        editor->setText(2, 1, u"abc"_s);
        QVERIFY(editor->savePending());
        QCOMPARE(editor->status(), u"saving"_s);
        // Nothing has been sent right after the changes.
        QCOMPARE(saves().size(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(saves().size(), 1, 20000);
        const Json body = saves()[0];
        QCOMPARE_JSON(body["blocks"][2][1], Json("abc"));
        // The keys in their order.
        QStringList keys;
        // Walks the body's keys in the order they were written.
        for (auto it = body.begin(); it != body.end(); ++it)
            keys << QString::fromStdString(it.key());
        // Five keys in this order. "original", which came with the draft, is not sent back.
        QCOMPARE(keys, (QStringList{u"title"_s, u"subtitle"_s, u"blocks"_s, u"acharya"_s, u"note"_s}));
        QTRY_COMPARE(editor->status(), u"saved"_s);
        // Waits past the 900 ms delay to show that no second save follows.
        QTest::qWait(1500);
        QCOMPARE(saves().size(), 1);
    }

    // A save that falls due while another is under way waits for it; the
    // service receives the texts in the order they were written, and a
    // text overtaken while waiting is never sent.
    void savesNeverOvertake()
    {
        auto editor = editorOf(blocksOf(allBlocks));
        QVERIFY(editor);
        // The next save is held by the fake service until release(), so it stays under way.
        m_fake.enqueue("POST", draftPath, FakeReply::of(FakeReply::Mode::Hold, 200, "{\"ok\":true}"));
        editor->setText(2, 1, u"first"_s);
        editor->runPendingSave();
        // Once one request is held, the first save is known to have reached the service.
        QTRY_COMPARE(m_fake.heldCount(), 1);
        editor->setText(2, 1, u"second"_s);
        editor->runPendingSave();
        editor->setText(2, 1, u"third"_s);
        // Both later changes fall due while the first save is held. "third" replaces "second"
        // before either is sent.
        editor->runPendingSave();
        QTest::qWait(400);
        // Only the held save is logged, so later saves wait for it.
        QCOMPARE(saves().size(), 1);
        QCOMPARE(editor->status(), u"saving"_s);
        m_fake.release();
        // After release exactly two saves arrive: "first", then "third".
        QTRY_COMPARE(saves().size(), 2);
        QCOMPARE_JSON(saves()[0]["blocks"][2][1], Json("first"));
        QCOMPARE_JSON(saves()[1]["blocks"][2][1], Json("third"));
        QTRY_COMPARE(editor->status(), u"saved"_s);
        // A pause to show that no further save follows the second.
        QTest::qWait(300);
        QCOMPARE(saves().size(), 2);
    }

    // A save under way when the acharya resets lands first; a change not yet
    // sent is dropped. Either way the restored draft is what stays stored.
    void resetWaitsForSaveUnderWay()
    {
        auto editor = editorOf(blocksOf(allBlocks));
        QVERIFY(editor);
        // Holds the first save, so it is still under way when reset is called.
        m_fake.enqueue("POST", draftPath, FakeReply::of(FakeReply::Mode::Hold, 200, "{\"ok\":true}"));
        editor->setText(2, 1, u"under way"_s);
        editor->runPendingSave();
        QTRY_COMPARE(m_fake.heldCount(), 1);
        // A newer change stays pending behind the held save.
        editor->setText(2, 1, u"not sent yet"_s);
        QVERIFY(editor->savePending());
        const Json generated = Json::parse(R"([["h2","Fresh"]])");
        m_fake.enqueue("POST", draftPath + "/reset",
                       FakeReply::json(200, Json{{"ok", true}, {"draft", draftWith(generated)}}));
        editor->reset();
        QTest::qWait(300);
        QCOMPARE(m_fake.countTo(draftPath + "/reset"), 0);
        m_fake.release();
        // One row means the draft returned by reset has been loaded.
        QTRY_COMPARE(editor->blocks()->rowCount(), 1);
        QTest::qWait(300);
        QCOMPARE(saves().size(), 1);
        // Only the save that was under way was stored. The pending "not sent yet" change was
        // dropped.
        QCOMPARE_JSON(saves()[0]["blocks"][2][1], Json("under way"));
        QCOMPARE(m_fake.countTo(draftPath + "/reset"), 1);
    }

    void failedSaveShowsError()
    {
        auto editor = editorOf(blocksOf(allBlocks));
        QVERIFY(editor);
        // Only the next save fails. Later saves get the default success reply.
        m_fake.enqueue("POST", draftPath, FakeReply::json(500, Json{{"error", "down"}}));
        editor->setNote(u"Walk daily."_s);
        editor->runPendingSave();
        QTRY_COMPARE(editor->status(), u"error"_s);
        QVERIFY(editor->statusError());
        QCOMPARE(editor->statusText(), u"Not saved yet — will try again."_s);
        // The failed request still carried the new note.
        QCOMPARE_JSON(saves()[0]["note"], Json("Walk daily."));
        // The next change tries again.
        editor->setAcharya(u"Pandit Rao"_s);
        editor->runPendingSave();
        QTRY_COMPARE(editor->status(), u"saved"_s);
        // The retry's body carries the new acharya field.
        QCOMPARE_JSON(saves()[1]["acharya"], Json("Pandit Rao"));
    }

    // An editor removed with a change pending stores it at once.
    void leavingStoresTheChange()
    {
        // The real delay, so the change is still pending when the editor is destroyed.
        auto editor = editorOf(blocksOf(allBlocks), AcharyaEditor::defaultSaveDelay);
        QVERIFY(editor);
        editor->setTitle(u"Changed title"_s);
        QVERIFY(editor->savePending());
        // Destroying the editor with a change pending sends the save at once, without waiting out
        // the delay.
        editor.reset();
        QTRY_COMPARE(saves().size(), 1);
        QCOMPARE_JSON(saves()[0]["title"], Json("Changed title"));
        // A pause past the delay to show that no second save follows.
        QTest::qWait(1500);
        QCOMPARE(saves().size(), 1);
    }

    void loadRefused_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("error");
        QTest::newRow("another account") << 403 << u"This draft belongs to another account."_s;
        // Status 0 marks the case where the reply is cut short instead of an HTTP error.
        QTest::newRow("unreachable") << 0 << u"Could not reach ORVELA — check your internet connection."_s;
    }

    void loadRefused()
    {
        QFETCH(int, status);
        QFETCH(QString, error);
        if (status == 0)
            // Half an answer: a dropped connection would be retried by the network layer.
            m_fake.enqueue("GET", draftPath,
                           FakeReply::of(FakeReply::Mode::CutShort, 200, R"({"ok":true,"draft":{}})"));
        else
            m_fake.enqueue("GET", draftPath, FakeReply::json(status, Json{{"error", error.toStdString()}}));
        // Built by hand instead of with editorOf, so the queued reply below answers the load.
        AcharyaEditor editor;
        editor.setToken(u"tok1"_s);
        editor.componentComplete();
        // For 403 the service's own error text is shown as it is. For the cut-short reply a fixed
        // connection message is shown.
        QTRY_COMPARE(editor.errorText(), error);
        QVERIFY(!editor.loaded());
    }

    void finalPdf_data()
    {
        QTest::addColumn<bool>("opens");
        QTest::addColumn<bool>("saveFails");
        QTest::addColumn<int>("pdfStatus");
        QTest::addColumn<QString>("lastMessage");
        // The same path FileShare delivers to, used in the "no viewer" message.
        const QString path = FileShare::pathFor(FileShare::reportFileName);
        // Last message for each row: opened shows the preparing text; no viewer shows the saved
        // path; a failed save shows the save error and stops; a failed PDF shows the PDF error.
        QTest::newRow("opened") << true << false << 200 << u"Preparing the PDF…"_s;
        QTest::newRow("no viewer") << false << false << 200 << u"Saved: "_s + path;
        QTest::newRow("not saved") << true << true << 200 << u"Not saved yet — will try again."_s;
        QTest::newRow("no PDF") << true << false << 500 << u"Could not make the PDF. Please try again."_s;
    }

    // Final PDF stores the text on screen first, then delivers the PDF.
    void finalPdf()
    {
        QFETCH(bool, opens);
        QFETCH(bool, saveFails);
        QFETCH(int, pdfStatus);
        QFETCH(QString, lastMessage);
        m_openWorks = opens;
        const QByteArray pdf = "%PDF-1.4 edited draft";
        // The PDF reply is routed before the editor loads. pdfStatus chooses between a PDF and a
        // failure.
        m_fake.route("GET", draftPath + "/pdf", FakeReply::raw(pdfStatus, pdf, "application/pdf"));
        auto editor = editorOf(blocksOf(allBlocks));
        QVERIFY(editor);
        // Removes any earlier file so the file read below comes from this run.
        QFile::remove(FileShare::pathFor(FileShare::reportFileName));
        // Makes only the save that finalPdf starts fail.
        if (saveFails)
            m_fake.enqueue("POST", draftPath, FakeReply::json(500, Json{{"error", "down"}}));
        QSignalSpy messages(editor.get(), &AcharyaEditor::message);
        editor->setText(2, 1, u"Final words"_s);
        QVERIFY(editor->savePending());
        // Sends the pending save at once. The next line checks that nothing is left pending.
        editor->finalPdf();
        QVERIFY(!editor->savePending());
        // Waits until the last message is the one expected for this row.
        QTRY_VERIFY(!messages.isEmpty() && messages.last().at(0).toString() == lastMessage);
        // The on-screen text was sent even in the row where the save fails.
        QCOMPARE_JSON(saves().value(0)["blocks"][2][1], Json("Final words"));
        // A PDF reaches the opener only when the save succeeds and the PDF reply is 200.
        const bool delivered = !saveFails && pdfStatus == 200;
        if (delivered) {
            // The opener is called once in both delivered rows, including "no viewer", where it
            // returns false.
            QTRY_COMPARE(m_opened.size(), 1);
            QFile file(m_opened[0]);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), pdf);
        }
        // A short wait so a late PDF request would still be counted.
        QTest::qWait(200);
        // The PDF is asked for only after a successful save. In "no PDF" it is asked for once and
        // fails.
        QCOMPARE(m_fake.countTo(draftPath + "/pdf"), saveFails ? 0 : 1);
    }

    void reset()
    {
        auto editor = editorOf(blocksOf(allBlocks));
        QVERIFY(editor);
        // An edit that the failed reset must leave alone.
        editor->setText(1, 1, u"Edited"_s);
        const Json generated = Json::parse(R"([["h2","Fresh"]])");
        Json draft = draftWith(generated);
        draft["note"] = "Be calm.";
        // The two reset replies are used in order: first a 500, then the new draft.
        m_fake.enqueue("POST", draftPath + "/reset", FakeReply::json(500, Json{{"error", "down"}}));
        m_fake.enqueue("POST", draftPath + "/reset",
                       FakeReply::json(200, Json{{"ok", true}, {"draft", draft}}));
        const int before = editor->generation();
        // A failure changes nothing.
        editor->reset();
        // Waits until the first reset request has been made.
        QTRY_COMPARE(m_fake.countTo(draftPath + "/reset"), 1);
        QTest::qWait(200);
        // After the failed reset the edit is still there.
        QCOMPARE_JSON(editor->blocks()->blocks()[1][1], Json("Edited"));
        editor->reset();
        QTRY_COMPARE(editor->blocks()->rowCount(), 1);
        // The successful reset replaces the blocks with the ones the service returned.
        QCOMPARE_JSON(editor->blocks()->blocks(), generated);
        QCOMPARE(editor->note(), u"Be calm."_s);
        // A reset rebuilds every field, so the generation rises.
        QVERIFY(editor->generation() > before);
        // The reset request sends an empty JSON object.
        QCOMPARE(m_fake.requestsTo(draftPath + "/reset").last().body, QByteArray("{}"));
    }

    // The entry asks for a sign-in first, then for a draft of the report
    // request with "edit": true at the end.
    void entryOpensDraft()
    {
        const QByteArray reportPath = KalvoraReportsModel::reportPath.toUtf8();
        const Json request = Json::parse(R"({"members":[{"name":"Asha"}],"month":"2026-07","lang":"en"})");
        KalvoraReportsModel reports;
        reports.setRequest(request);
        // The reports model makes the entry for the current request.
        AcharyaEntry *entry = reports.acharya();
        QVERIFY(entry);
        QCOMPARE(entry->identity(), KalvoraReportsModel::identityOf(request));
        // The identity comes from identityOf and starts with "fk-".
        QVERIFY(entry->identity().startsWith(u"fk-"_s));
        QCOMPARE(entry->fileName(), u"family-kalvora.pdf"_s);

        // The same request keeps the entry; another makes a new one.
        reports.setRequest(request);
        // Setting an equal request again returns the same object.
        QCOMPARE(reports.acharya(), entry);
        Json other = request;
        other["month"] = "2026-08";
        reports.setRequest(other);
        // A request with another month gives a new entry with a different identity.
        QVERIFY(reports.acharya() != entry);
        QVERIFY(reports.acharya()->identity() != entry->identity());
        reports.setRequest(request);
        // Fetched again, because switching back may give a different object than the one kept
        // earlier.
        entry = reports.acharya();

        // The sign-in reply hands out the token that the report request must carry later.
        m_fake.route("POST", NyroAccess::loginPath.toUtf8(),
                     FakeReply::json(200, Json{{"ok", true}, {"token", "tok-acharya"}}));
        m_fake.route("GET", NyroAccess::accountPath.toUtf8(),
                     FakeReply::json(200, Json{{"ok", true}, {"customer", {{"id", 5}, {"name", "Asha"}}}}));
        // Starts the access singleton against these routes.
        QVERIFY(settle(NyroAccess::instance().init()).ok());

        // Signed out: the message, then the sign-in page; closed without
        // signing in, nothing is asked.
        QSignalSpy pageAsked(&NyroAccess::instance(), &NyroAccess::signInPageRequested);
        QSignalSpy signInMessage(entry, &AcharyaEntry::message);
        entry->open();
        // Opening while signed out asks for the sign-in page once and first sends one message.
        QTRY_COMPARE(pageAsked.size(), 1);
        QCOMPARE(signInMessage.size(), 1);
        QCOMPARE(signInMessage[0][0].toString(),
                 u"Sign in to use Acharya's Edits — the edited report is kept in your account."_s);
        // The page closes without a sign-in. The entry stops being busy and sends no report
        // request.
        NyroAccess::instance().notifyPageClosed();
        QTest::qWait(200);
        QVERIFY(!entry->busy());
        QCOMPARE(m_fake.countTo(reportPath), 0);

        const auto signedIn = settle(NyroAccess::instance().signIn(u"asha@example.in"_s, u"pw"_s));
        // Sign-in succeeds, and its result holds an empty optional.
        QVERIFY(signedIn.ok() && !signedIn.value->has_value());

        QSignalSpy messages(entry, &AcharyaEntry::message);
        // The next report request is refused with a 403 that carries its own error text.
        m_fake.enqueue("POST", reportPath,
                       FakeReply::json(403, Json{{"error", "Acharya's Edits are not part of this plan."}}));
        entry->open();
        // The entry is busy while the request is under way.
        QVERIFY(entry->busy());
        QTRY_VERIFY(!entry->busy());
        QCOMPARE(messages.size(), 1);
        // The refusal shows the service's error text as it is.
        QCOMPARE(messages[0][0].toString(), u"Acharya's Edits are not part of this plan."_s);
        // After a refusal no token is kept.
        QVERIFY(entry->token().isEmpty());

        // The token arrives as the number 77 and is kept as the text "77".
        m_fake.enqueue("POST", reportPath, FakeReply::json(200, Json{{"ok", true}, {"token", 77}}));
        entry->open();
        QTRY_COMPARE(entry->token(), u"77"_s);
        QVERIFY(!entry->busy());
        const auto sent = m_fake.requestsTo(reportPath).last();
        QCOMPARE(sent.body,
                 QByteArray(R"({"members":[{"name":"Asha"}],"month":"2026-07","lang":"en","edit":true})"));
        // The request carries the token from the sign-in as a bearer token.
        QCOMPARE(sent.header("Authorization"), QByteArray("Bearer tok-acharya"));
        // Signs out again at the end of the test.
        QVERIFY(settle(NyroAccess::instance().signOut()).ok());
    }
};

KALVORA_TEST_MAIN(TestAcharyaEditor)
#include "test_acharya_editor.moc"
