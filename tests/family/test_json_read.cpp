/*
 * Data-driven Qt tests for the jsonread helpers. Each _data slot builds a table of JSON byte
 * documents and expected results. The matching slot fetches each row, parses it, reads member "v"
 * through one accessor and compares the result. Across every accessor, a missing, null or wrongly
 * typed member must give an empty or zero default instead of an error. The parse tests require bad
 * input to come back discarded, and parseObject to turn it into the empty object.
 */
#include "test_main.h"
#include "utils/json_read.h"

#include <QTest>

using jsonread::Json;

class TestJsonRead : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // text renders any scalar exactly as written: 5.0 stays "5.0" rather than "5", and the largest
    // unsigned 64-bit value keeps all 20 digits. A nested object is serialized in its insertion
    // order, and null, absent or non-object input gives the empty string.
    void textForm_data()
    {
        QTest::addColumn<QByteArray>("doc");
        QTest::addColumn<QString>("expected");
        QTest::newRow("text") << QByteArray(R"({"v":"Asha"})") << "Asha";
        QTest::newRow("non-latin text") << QByteArray(R"({"v":"आशा"})") << "आशा";
        QTest::newRow("integer") << QByteArray(R"({"v":5})") << "5";
        QTest::newRow("negative integer") << QByteArray(R"({"v":-12})") << "-12";
        QTest::newRow("fraction") << QByteArray(R"({"v":2.5})") << "2.5";
        QTest::newRow("float kept as sent") << QByteArray(R"({"v":5.0})") << "5.0";
        QTest::newRow("big unsigned")
                << QByteArray(R"({"v":18446744073709551615})") << "18446744073709551615";
        QTest::newRow("true") << QByteArray(R"({"v":true})") << "true";
        QTest::newRow("false") << QByteArray(R"({"v":false})") << "false";
        QTest::newRow("null") << QByteArray(R"({"v":null})") << "";
        QTest::newRow("missing") << QByteArray(R"({"w":1})") << "";
        QTest::newRow("object keeps key order")
                << QByteArray(R"({"v":{"b":1,"a":[2]}})") << R"({"b":1,"a":[2]})";
        QTest::newRow("not an object") << QByteArray(R"([1,2])") << "";
    }
    void textForm()
    {
        QFETCH(QByteArray, doc);
        QFETCH(QString, expected);
        // The "missing" row stores its value under "w", so this lookup of "v" finds nothing.
        QCOMPARE(jsonread::text(jsonread::parse(doc), "v"), expected);
    }

    // whole truncates toward zero, so 7.9 gives 7 and -7.9 gives -7. Anything that is not a JSON
    // number gives 0, the numeric text "7" and true included. Values outside qint64 clamp to its
    // limits: 18446744073709551615 exceeds the qint64 maximum and yields that maximum.
    void wholeNumber_data()
    {
        QTest::addColumn<QByteArray>("doc");
        QTest::addColumn<qint64>("expected");
        QTest::newRow("integer") << QByteArray(R"({"v":7})") << qint64(7);
        QTest::newRow("truncates down") << QByteArray(R"({"v":7.9})") << qint64(7);
        QTest::newRow("truncates toward zero") << QByteArray(R"({"v":-7.9})") << qint64(-7);
        QTest::newRow("missing") << QByteArray(R"({})") << qint64(0);
        QTest::newRow("null") << QByteArray(R"({"v":null})") << qint64(0);
        QTest::newRow("numeric text is no number") << QByteArray(R"({"v":"7"})") << qint64(0);
        QTest::newRow("true is no number") << QByteArray(R"({"v":true})") << qint64(0);
        QTest::newRow("huge float clamps")
                << QByteArray(R"({"v":1e300})") << std::numeric_limits<qint64>::max();
        QTest::newRow("huge negative clamps")
                << QByteArray(R"({"v":-1e300})") << std::numeric_limits<qint64>::min();
        QTest::newRow("unsigned beyond range clamps")
                << QByteArray(R"({"v":18446744073709551615})") << std::numeric_limits<qint64>::max();
    }
    void wholeNumber()
    {
        QFETCH(QByteArray, doc);
        QFETCH(qint64, expected);
        QCOMPARE(jsonread::whole(jsonread::parse(doc), "v"), expected);
    }

    // flag is true only for the JSON boolean true; the text "true" and the number 1 both read as
    // false.
    void flagOnlyTrue_data()
    {
        QTest::addColumn<QByteArray>("doc");
        QTest::addColumn<bool>("expected");
        QTest::newRow("true") << QByteArray(R"({"v":true})") << true;
        QTest::newRow("false") << QByteArray(R"({"v":false})") << false;
        QTest::newRow("text true") << QByteArray(R"({"v":"true"})") << false;
        QTest::newRow("one") << QByteArray(R"({"v":1})") << false;
        QTest::newRow("missing") << QByteArray(R"({})") << false;
    }
    void flagOnlyTrue()
    {
        QFETCH(QByteArray, doc);
        QFETCH(bool, expected);
        QCOMPARE(jsonread::flag(jsonread::parse(doc), "v"), expected);
    }

    void listOfObjects()
    {
        // Of the six array elements only {"a":1} and {"b":2} are objects. objects keeps exactly
        // those, in order, so the list has size 2 and list[1] holds "b".
        const Json doc = jsonread::parse(R"({"v":[{"a":1},2,"x",null,{"b":2},[]],"w":{"a":1}})");
        const auto list = jsonread::objects(doc, "v");
        QCOMPARE(list.size(), size_t(2));
        QCOMPARE(jsonread::whole(list[0].get(), "a"), 1);
        QCOMPARE(jsonread::whole(list[1].get(), "b"), 2);
        // A member holding an object rather than an array yields no list at all.
        QVERIFY(jsonread::objects(doc, "w").empty());
        QVERIFY(jsonread::objects(doc, "missing").empty());
    }

    void objectMember()
    {
        const Json doc = jsonread::parse(R"({"o":{"a":1},"t":"x"})");
        QCOMPARE(jsonread::whole(jsonread::object(doc, "o"), "a"), 1);
        // object returns an empty object, not null, when the member is not an object or the
        // document itself is not one.
        QVERIFY(jsonread::object(doc, "t").is_object());
        QVERIFY(jsonread::object(doc, "t").empty());
        QVERIFY(jsonread::object(Json(3), "o").empty());
    }

    // Outside input must never crash or throw; what cannot be decoded is
    // discarded (or the empty object).
    void parseRefusesBadInput_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("truncated") << QByteArray(R"({"a":[1,2)");
        QTest::newRow("trailing garbage") << QByteArray(R"({"a":1} x)");
        QTest::newRow("invalid utf-8 in text") << QByteArray("{\"a\":\"\xff\xfe\"}");
        // One hundred thousand nested arrays go far beyond the depth limit and must be rejected
        // without crashing.
        QTest::newRow("deep nesting") << QByteArray(100000, '[') + QByteArray(100000, ']');
    }
    void parseRefusesBadInput()
    {
        QFETCH(QByteArray, input);
        // parse reports failure as a discarded value, while parseObject turns the same input into
        // the empty object.
        QVERIFY(jsonread::parse(input).is_discarded());
        const Json obj = jsonread::parseObject(input);
        QVERIFY(obj.is_object());
        QVERIFY(obj.empty());
    }

    void parseDepthLimit()
    {
        // nested(n) opens n arrays and closes them all. maxDepth is therefore the deepest input
        // accepted, and one level more is refused.
        const auto nested = [](int depth) { return QByteArray(depth, '[') + QByteArray(depth, ']'); };
        QVERIFY(jsonread::parse(nested(jsonread::maxDepth)).is_array());
        QVERIFY(jsonread::parse(nested(jsonread::maxDepth + 1)).is_discarded());
        // Brackets inside texts, escaped quotes included, do not count.
        const QByteArray inText = QByteArray("[\"\\\"") + QByteArray(1000, '[') + QByteArray("\"]");
        QVERIFY(jsonread::parse(inText).is_array());
    }

    void parseObjectOfNonObject()
    {
        // Well-formed JSON that is not an object still becomes the empty object.
        QVERIFY(jsonread::parseObject("[1]").empty());
        QVERIFY(jsonread::parseObject("\"x\"").empty());
        QCOMPARE(jsonread::text(jsonread::parseObject(R"({"a":"b"})"), "a"), QStringLiteral("b"));
    }

    void dumpKeepsOrderAndNeverThrows()
    {
        Json j = Json::object();
        j["z"] = 1;
        j["a"] = "x";
        QCOMPARE(jsonread::dump(j), QByteArray(R"({"z":1,"a":"x"})"));
        Json bad = std::string("\xff");
        // A string holding an invalid byte is dumped with that byte replaced by the sequence in
        // the expected value, rather than throwing.
        QCOMPARE(jsonread::dump(bad), QByteArray("\"\xEF\xBF\xBD\""));
    }
};

KALVORA_TEST_MAIN(TestJsonRead)
#include "test_json_read.moc"
