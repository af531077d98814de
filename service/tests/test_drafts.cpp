// Acharya's drafts: made from a reading, read, saved, reset and drawn; kept per account and
// refused when their blocks are malformed.
#include "report_test_support.h"

#include "json_util.h"
#include "report_routes.h"

#include <QTemporaryDir>

#include <set>

using namespace reporttest;

// The slots share one ReportRoutes and one temporary data folder, so drafts from earlier slots
// stay on disk. Each slot makes its own fresh draft through newDraft, so no slot depends on what
// another one saved.
class TestDrafts : public QObject {
    Q_OBJECT

    QTemporaryDir dataDir;
    // Built in initTestCase on the data folder with accountOf as the token resolver.
    // draftOutlivesTheService replaces it with a new instance on the same folder, and every later
    // slot uses that replacement.
    std::unique_ptr<ReportRoutes> routes;

    // Token resolver handed to ReportRoutes. The first fixed token maps to account 1 and the
    // second to account 2. Any other token, including an empty one, yields no account.
    // accessIsPerAccount expects that case to answer 401, while the second account reaching a
    // first-account draft answers 403.
    static std::optional<qint64> accountOf(const QByteArray &token)
    {
        if (token == "token-asha")
            return 1;
        if (token == "token-kiran")
            return 2;
        return std::nullopt;
    }

    // Sends one request through routes->answer, using the first account's bearer unless another is
    // given. If answer returns no reply, it yields status 0 with an empty body, so a status
    // comparison fails instead of dereferencing an empty optional.
    ServiceReply ask(const QByteArray &method, const QString &path, const QByteArray &body = {},
                     const QByteArray &bearer = "token-asha")
    {
        const auto reply = routes->answer(request(method, path, body, bearer));
        return reply ? *reply : ServiceReply(0, {});
    }

    // Parses with exceptions off (third argument false). A non-JSON body becomes a discarded value
    // instead of throwing, and the field checks that follow then fail.
    static Json json(const ServiceReply &r) { return Json::parse(r.body.toStdString(), nullptr, false); }

    // A new draft of the sample reading for Asha's account; its path.
    QString newDraft()
    {
        // Posts the English sample reading to the report route. The draft path is the drafts
        // prefix followed by the token from the answer. A non-200 status, a non-object body or a
        // missing token string all return an empty path, and every caller checks for that with
        // QVERIFY.
        const ServiceReply made =
            ask("POST", QStringLiteral("/api/v1/family-kalvora/report"), revealBody("en", true));
        if (made.status != 200)
            return {};
        const Json j = json(made);
        if (!j.is_object() || !j["token"].is_string())
            return {};
        return QStringLiteral("/api/v1/acharya/drafts/") + QString::fromStdString(j["token"].get<std::string>());
    }

    // Builds the body that a save POST takes: a fixed title and subtitle, the given blocks, and
    // the acharya and note strings. Both default to empty, so saved(blocks) stores a draft with no
    // note and no reviewer.
    static QByteArray saved(const Json &blocks, const char *note = "", const char *acharya = "")
    {
        const Json body = {{"title", "Family Kalvora Report"},
                           {"subtitle", "Dec 2026"},
                           {"blocks", blocks},
                           {"acharya", acharya},
                           {"note", note}};
        return QByteArray::fromStdString(body.dump());
    }

    // Returns the index of the first block whose kind (element 0) is "p". It returns blocks.size()
    // when there is none, and draftLifecycle checks for that before indexing.
    static std::size_t firstParagraph(const Json &blocks)
    {
        for (std::size_t i = 0; i < blocks.size(); ++i)
            if (blocks[i][0] == "p")
                return i;
        return blocks.size();
    }

private Q_SLOTS:
    // Runs once before all slots. It binds routes to the temporary folder so that every draft
    // written in this test lands under it.
    void initTestCase()
    {
        QVERIFY(dataDir.isValid());
        routes = std::make_unique<ReportRoutes>(dataDir.path(), &TestDrafts::accountOf);
    }

    // The life of a draft: made from the reading, changed, drawn with the change and the
    // acharya's note, then reset to the generated text with the note kept.
    void draftLifecycle()
    {
        const QString path = newDraft();
        QVERIFY(!path.isEmpty());
        const ServiceReply got = ask("GET", path);
        QCOMPARE(got.status, 200);
        const Json draft = json(got)["draft"];
        // A freshly generated draft has more than ten blocks, and its blocks equal its original.
        // The original is what reset later restores.
        QVERIFY(draft["blocks"].is_array() && draft["blocks"].size() > 10);
        JSON_COMPARE(draft["blocks"], draft["original"]);
        JSON_COMPARE(draft["blocks"][0][0], Json("cover"));
        JSON_COMPARE(draft["note"], Json(""));
        QVERIFY(!draft["title"].get<std::string>().empty());
        // Collects the kind of every block and requires all eight listed kinds. The sample reading
        // therefore has to produce every block type the PDF drawer handles.
        std::set<std::string> kinds;
        for (const auto &b : draft["blocks"])
            kinds.insert(b[0].get<std::string>());
        for (const char *kind : {"cover", "page", "h2", "hsec", "p", "bul", "tbl", "tri"})
            QVERIFY2(kinds.count(kind), kind);

        // Works on a copy of the blocks and changes only the text (element 1) of the first
        // paragraph. Exactly one block then differs from the original.
        Json blocks = draft["blocks"];
        const std::size_t p = firstParagraph(blocks);
        QVERIFY(p < blocks.size());
        blocks[p][1] = "The acharya rewrote this paragraph about sunrise walks.";
        // Saves the edited blocks together with a note and a reviewer name, so the later PDF
        // checks can look for all three.
        const ServiceReply save = ask("POST", path, saved(blocks, "Light a lamp facing east each evening.", "Pandit Shastri"));
        QCOMPARE(save.status, 200);
        const Json after = json(ask("GET", path))["draft"];
        JSON_COMPARE(after["blocks"], blocks);
        // A save replaces blocks but leaves original as it was generated. Reset relies on that to
        // bring the text back.
        JSON_COMPARE(after["original"], draft["original"]);
        JSON_COMPARE(after["acharya"], Json("Pandit Shastri"));

        // The PDF is drawn from the saved blocks. Its extracted text must hold the rewritten
        // paragraph, the note heading, the note itself and the reviewer line.
        const ServiceReply edited = ask("GET", path + QStringLiteral("/pdf"));
        QCOMPARE(edited.status, 200);
        QCOMPARE(edited.contentType, QByteArray("application/pdf"));
        keepPdf(edited.body, QStringLiteral("draft-en"));
        const QString text = pdfText(edited.body);
        QVERIFY(text.contains(QStringLiteral("The acharya rewrote this paragraph about sunrise walks.")));
        QVERIFY(text.contains(QStringLiteral("Acharya's note")));
        QVERIFY(text.contains(QStringLiteral("Light a lamp facing east each evening.")));
        QVERIFY(text.contains(QStringLiteral("Reviewed by Pandit Shastri")));

        // Reset takes an empty JSON object and answers with the whole draft. Its blocks go back to
        // the original while the note is kept.
        const ServiceReply reset = ask("POST", path + QStringLiteral("/reset"), "{}");
        QCOMPARE(reset.status, 200);
        const Json back = json(reset)["draft"];
        JSON_COMPARE(back["blocks"], draft["original"]);
        JSON_COMPARE(back["note"], Json("Light a lamp facing east each evening."));
        // The reset is stored, not only echoed: a new GET and a freshly drawn PDF both show the
        // original text without the edit, and still show the note.
        JSON_COMPARE(json(ask("GET", path))["draft"]["blocks"], draft["original"]);
        const QString resetText = pdfText(ask("GET", path + QStringLiteral("/pdf")).body);
        QVERIFY(!resetText.contains(QStringLiteral("sunrise walks")));
        QVERIFY(resetText.contains(QStringLiteral("Light a lamp facing east each evening.")));
    }

    // A Hindi draft keeps its language: its PDF is set with a Devanagari font, the acharya's
    // Hindi note included (looked at as pages; text read back from a PDF loses conjuncts).
    void hindiDraft()
    {
        // Unlike newDraft, this requests a Hindi reading and fails the test at once on a non-200
        // status.
        const ServiceReply made =
            ask("POST", QStringLiteral("/api/v1/family-kalvora/report"), revealBody("hi", true));
        QCOMPARE(made.status, 200);
        const QString path = QStringLiteral("/api/v1/acharya/drafts/") + QString::fromStdString(json(made)["token"]);
        const Json draft = json(ask("GET", path))["draft"];
        JSON_COMPARE(draft["lang"], Json("hi"));
        // Saves the generated blocks unchanged, with a Hindi note and reviewer. The PDF must then
        // set Devanagari in the note as well as in the body.
        QCOMPARE(ask("POST", path, saved(draft["blocks"], "हर शाम पूर्व दिशा में दीपक जलाएँ।", "पंडित शास्त्री")).status, 200);
        const ServiceReply pdf = ask("GET", path + QStringLiteral("/pdf"));
        QCOMPARE(pdf.status, 200);
        keepPdf(pdf.body, QStringLiteral("draft-hi"));
        // Checks the embedded font name and a page count of at least five instead of the text.
        QVERIFY(pdfFonts(pdf.body).contains(QLatin1String("NotoSansDevanagari")));
        QVERIFY(pdfPages(pdf.body) >= 5);
    }

    // Drafts are kept in the data folder, not in the process.
    void draftOutlivesTheService()
    {
        // Appends one paragraph so that the stored blocks differ from anything the generator
        // makes. Reading the same blocks back after the restart then proves they came from disk.
        const QString path = newDraft();
        QVERIFY(!path.isEmpty());
        Json blocks = json(ask("GET", path))["draft"]["blocks"];
        blocks.push_back(Json::array({"p", "Kept across a restart."}));
        QCOMPARE(ask("POST", path, saved(blocks)).status, 200);
        // Assigning a new ReportRoutes on the same folder destroys the old instance. The following
        // GET can only find the draft through what was written to the folder.
        routes = std::make_unique<ReportRoutes>(dataDir.path(), &TestDrafts::accountOf);
        JSON_COMPARE(json(ask("GET", path))["draft"]["blocks"], blocks);
    }

    // Builds twelve rows: the four draft routes (read, save, reset, PDF) times three callers. The
    // second account's token expects 403, while an empty token and an unknown token each expect
    // 401. Row names combine the two parts, for example "POST /reset, no token".
    void accessIsPerAccount_data()
    {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QByteArray>("bearer");
        QTest::addColumn<int>("status");
        for (const auto &[method, suffix] : {std::pair<QByteArray, QString>{"GET", QString()},
                                             {"POST", QString()},
                                             {"POST", QStringLiteral("/reset")},
                                             {"GET", QStringLiteral("/pdf")}}) {
            const QByteArray name = method + " " + (suffix.isEmpty() ? QByteArray("draft") : suffix.toUtf8());
            QTest::newRow((name + ", another account").constData()) << method << suffix << QByteArray("token-kiran") << 403;
            QTest::newRow((name + ", no token").constData()) << method << suffix << QByteArray() << 401;
            QTest::newRow((name + ", unknown token").constData()) << method << suffix << QByteArray("token-x") << 401;
        }
    }
    // Each row makes a new draft as the first account and records its full GET answer before
    // trying the route as the row's caller.
    void accessIsPerAccount()
    {
        QFETCH(QByteArray, method);
        QFETCH(QString, suffix);
        QFETCH(QByteArray, bearer);
        QFETCH(int, status);
        const QString path = newDraft();
        QVERIFY(!path.isEmpty());
        const Json before = json(ask("GET", path));
        // POST rows send a one-paragraph save, so a save that went through wrongly would visibly
        // change the draft. GET rows send "{}".
        const QByteArray body = method == "POST" ? saved(Json::array({Json::array({"p", "Taken over."})})) : QByteArray("{}");
        const ServiceReply r = ask(method, path + suffix, body, bearer);
        QCOMPARE(r.status, status);
        QVERIFY(json(r)["error"].is_string());
        // The whole draft document, not only its blocks, must be unchanged after the refused call.
        JSON_COMPARE(json(ask("GET", path)), before);
    }

    // Both a well-formed token that names no draft and a token made of "../" segments answer 404
    // for the first account.
    void unknownDraft()
    {
        QCOMPARE(ask("GET", QStringLiteral("/api/v1/acharya/drafts/0123abcd")).status, 404);
        QCOMPARE(ask("GET", QStringLiteral("/api/v1/acharya/drafts/../../etc")).status, 404);
    }

    // withBlocks puts the given text into the blocks field of an otherwise valid body, so each row
    // holds a single fault. The last two rows have valid empty blocks and instead give the title
    // or note the wrong type.
    void malformedDraftsAreRefused_data()
    {
        QTest::addColumn<QByteArray>("body");
        auto withBlocks = [](const char *blocks) {
            return QByteArray(R"({"title":"T","subtitle":"S","acharya":"","note":"","blocks":)") + blocks + "}";
        };
        QTest::newRow("not an object") << QByteArray("[1,2]");
        QTest::newRow("no blocks") << QByteArray(R"({"title":"T"})");
        QTest::newRow("blocks not a list") << withBlocks(R"({"p":"x"})");
        QTest::newRow("block not a list") << withBlocks(R"(["p"])");
        QTest::newRow("empty block") << withBlocks(R"([[]])");
        QTest::newRow("kind not text") << withBlocks(R"([[7,"x"]])");
        QTest::newRow("paragraph without text") << withBlocks(R"([["p"]])");
        QTest::newRow("paragraph holding an object") << withBlocks(R"([["p",{"x":1}]])");
        QTest::newRow("heading holding a list") << withBlocks(R"([["h2",["a"]]])");
        QTest::newRow("list of a text") << withBlocks(R"([["bul","a line"]])");
        QTest::newRow("list line a list") << withBlocks(R"([["bul",["a",["b"]]]])");
        QTest::newRow("table row a text") << withBlocks(R"([["tbl",["a","b"]]])");
        QTest::newRow("table cell an object") << withBlocks(R"([["tbl",[["a",{"b":1}]]]])");
        QTest::newRow("cover without lines") << withBlocks(R"([["cover","Title","Sub"]])");
        QTest::newRow("cover lines a text") << withBlocks(R"([["cover","Title","Sub","line"]])");
        QTest::newRow("numbers not rows") << withBlocks(R"([["tri",[1,2,3]]])");
        // Two valid blocks ahead of a bad one do not rescue the body. The bullet list's line is
        // itself a list, so the whole save is refused.
        QTest::newRow("bad block after good ones") << withBlocks(R"([["p","ok"],["h2","ok"],["bul",[["x"]]]])");
        QTest::newRow("title an object")
            << QByteArray(R"({"title":{"a":1},"subtitle":"","acharya":"","note":"","blocks":[]})");
        QTest::newRow("note a list") << QByteArray(R"({"title":"","subtitle":"","acharya":"","note":["x"],"blocks":[]})");
    }
    // Each row gets a fresh draft. The refused save must answer 422 with a text error and leave
    // the stored draft exactly as it was.
    void malformedDraftsAreRefused()
    {
        QFETCH(QByteArray, body);
        const QString path = newDraft();
        QVERIFY(!path.isEmpty());
        const Json before = json(ask("GET", path));
        const ServiceReply r = ask("POST", path, body);
        QCOMPARE(r.status, 422);
        QVERIFY(json(r)["error"].is_string());
        JSON_COMPARE(json(ask("GET", path)), before);
    }

    // What an editor may send back beyond the generated text: numbers where texts were,
    // empty list lines, kinds the service does not know and a page break with extra elements.
    void unusualButSoundBlocksAreKept()
    {
        // These blocks pass validation although the generator never produces them. The cover's
        // lines are a list, whereas a text there is refused. tri holds rows of two and three
        // numbers, whereas a bare number list is refused.
        const QString path = newDraft();
        QVERIFY(!path.isEmpty());
        const Json blocks = Json::parse(R"([["cover","Title","",["one","","three"]],["page","x"],["h2",7],
            ["bul",[]],["tbl",[["Day",1],[2,3.5]],"heat"],["tri",[[1,2,3],[4,5]]],["spacer",{"any":"thing"}],
            ["p","Last words."]])");
        // The blocks must come back JSON-equal to what was sent, including the unknown "spacer"
        // kind with its object and the table's extra trailing element. The PDF must still be drawn
        // and hold the final paragraph.
        QCOMPARE(ask("POST", path, saved(blocks)).status, 200);
        JSON_COMPARE(json(ask("GET", path))["draft"]["blocks"], blocks);
        const ServiceReply pdf = ask("GET", path + QStringLiteral("/pdf"));
        QCOMPARE(pdf.status, 200);
        QVERIFY(pdfText(pdf.body).contains(QStringLiteral("Last words.")));
    }
};

REPORT_TEST_MAIN(TestDrafts)
#include "test_drafts.moc"
