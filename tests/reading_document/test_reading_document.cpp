// Reading documents as the views read them: the sections each document can
// draw, tolerant values, the colour rules, the sheet texts and the matrix.

#include "api/reading_document.h"
#include "i18n/i18n.h"
#include "i18n/i18n_state.h"
#include "test_main.h"
#include "reading/matrix_model.h"
#include "theme/score_colours.h"
#include "reading/sheet_content.h"

#include <QAbstractItemModelTester>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;
using Section = ReadingDocument::Section;
using Json = jsonread::Json;

namespace {

// Parses the named fixture afresh on each call and builds a document from that parse, so tests
// that call it twice do not share one parse.
ReadingDocument fixture(const QString &name)
{
    return ReadingDocument(jsonread::parse(testsupport::readingFixture(name)));
}

// Turns a "#RRGGBB" text into a QColor so the data rows can state expected colours in the same hex
// form the colour rules use.
QColor rgb(const char *hex)
{
    return QColor(QString::fromLatin1(hex));
}

// Colour channels are kept in 16 bits.
bool near(qreal a, qreal b)
{
    // The 1e-3 bound is far wider than the 16-bit rounding step (half of 1/65535, about 7.6e-6),
    // so it also absorbs products such as 0.85 * 0.74 computed in floating point.
    return qAbs(a - b) < 1e-3;
}

// One expected problem text per section. An empty text means that section reads without a problem.
struct Problems {
    // The field order matters: sections() copies these into an array indexed by Section(i), so
    // collective is Section(0) and life is Section(5).
    QString collective, members, matrix, month, year, life;
};

} // namespace

// Lets QTest::addColumn<Problems> and QFETCH carry the struct through QVariant.
Q_DECLARE_METATYPE(Problems)

class TestReadingDocument : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs before every test function. It puts the language back to English, so forecastSheet's
    // switch to Hindi cannot reach later tests that compare English labels such as "Reading" or
    // "Total (/40)".
    void init() { I18n::instance().applyLang(u"en"_s); }

    // Which sections each fixture can draw, and the first key at fault.
    void sections_data()
    {
        // Fixture name, resolved by testsupport::readingFixture.
        QTest::addColumn<QString>("name");
        QTest::addColumn<Problems>("problems");

        // Problems{} default-constructs six empty texts, so every section of these well-formed
        // fixtures must be readable.
        for (const char *ok :
             {"one_member_en", "two_members_business_en", "two_members_business_hi",
              "three_members_vaastu_en", "three_members_vaastu_hi", "ten_members_en", "optional_absent"})
            QTest::newRow(ok) << QString::fromLatin1(ok) << Problems{};
        // Odd values in optional places still read. Only the year forecast is refused, and the
        // problem names its top key "yf".
        QTest::newRow("odd values, no year") << u"odd_values"_s << Problems{{}, {}, {}, {}, u"yf"_s, {}};
        // When the document is not an object, each section fails at its own top key. Collective,
        // members and matrix all name "fam" because they read from the same object.
        QTest::newRow("not an object")
            << u"broken_not_object"_s << Problems{u"fam"_s, u"fam"_s, u"fam"_s, u"fc"_s, u"yf"_s, u"lf"_s};
        // With fam absent, only the three fam-based sections fail. Month, year and life still
        // read.
        QTest::newRow("no fam") << u"broken_no_fam"_s << Problems{u"fam"_s, u"fam"_s, u"fam"_s, {}, {}, {}};
        // A wrong type is reported by its deepest path, with array indices such as
        // "fam.members[2]" or "lf.sheets[1].years". The collective section stays readable here.
        QTest::newRow("wrong types") << u"broken_wrong_types"_s
                                     << Problems{{},           u"fam.members[2]"_s, u"fam.disciplines"_s,
                                                 u"fc.rows"_s, u"yf.month_names"_s, u"lf.sheets[1].years"_s};
    }
    void sections()
    {
        QFETCH(QString, name);
        QFETCH(Problems, problems);

        const ReadingDocument doc = fixture(name);
        // Built in the same order as the Problems fields, so expected[i] pairs with Section(i).
        const QString expected[] = {problems.collective, problems.members, problems.matrix,
                                    problems.month,      problems.year,    problems.life};
        // expected has six entries, so this loop needs sectionCount to be at most six.
        for (int i = 0; i < ReadingDocument::sectionCount; ++i) {
            const auto s = Section(i);
            QCOMPARE(doc.problem(s), expected[i]);
            // readable and problem must agree: a section is readable exactly when its problem text
            // is empty.
            QCOMPARE(doc.readable(s), expected[i].isEmpty());
        }

        // Every reader copes with whatever the document holds.
        const FamilyResult fam = doc.family();
        (void)doc.pillarHelp();
        (void)doc.reading();
        (void)doc.business();
        (void)doc.month();
        (void)doc.year();
        (void)doc.life();
        // The tester is attached before setFamily so it checks the model's signals and data during
        // the reset, including for broken fixtures.
        MatrixModel matrix;
        QAbstractItemModelTester tester(&matrix, QAbstractItemModelTester::FailureReportingMode::QtTest);
        matrix.setFamily(fam);
    }

    void sectionNames()
    {
        // sectionName and sectionNamed must round-trip for every section.
        for (int i = 0; i < ReadingDocument::sectionCount; ++i)
            QCOMPARE(ReadingDocument::sectionNamed(ReadingDocument::sectionName(Section(i))), Section(i));
        // An unknown name yields a result that tests false.
        QVERIFY(!ReadingDocument::sectionNamed(u"business"_s));
    }

    // Documents of one reading share what they read; documents of other
    // readings, made in turn or after one has gone, read their own.
    void readingsReadTheirOwn()
    {
        // Each reading is paired with the name its first member must show.
        const QList<std::pair<QString, QString>> readings{{u"three_members_vaastu_en"_s, u"Vikram Rao"_s},
                                                          {u"ten_members_en"_s, u"Harish Gupta"_s}};
        // Holds each reading's parsed JSON across rounds, so later rounds can build new documents
        // over the same shared data.
        std::array<std::shared_ptr<const Json>, 2> kept;
        // In rounds 0 and 1 both readings reuse the first parse. Round 2 parses again and replaces
        // the pointer, so documents are then built over a new object.
        for (int round = 0; round < 3; ++round) {
            for (int i = 0; i < 2; ++i) {
                const auto &[name, first] = readings.at(i);
                // Parses on the first visit to a reading, and again in round 2.
                if (!kept[size_t(i)] || round == 2)
                    kept[size_t(i)] = std::make_shared<const Json>(jsonread::parse(testsupport::readingFixture(name)));
                // Two documents over one shared JSON must read the same data.
                const ReadingDocument doc(kept[size_t(i)]);
                const ReadingDocument again(kept[size_t(i)]);
                // Expected sizes come from the raw JSON itself, so the checks do not hard-code
                // each fixture's counts.
                const Json &raw = *kept[size_t(i)];
                QCOMPARE(doc.family().members.first().name, first);
                QCOMPARE(again.family().members.size(), qsizetype(raw["fam"]["members"].size()));
                QCOMPARE(doc.month().rows.size(), qsizetype(raw["fc"]["rows"].size()));
                QCOMPARE(again.year().rows.size(), qsizetype(raw["yf"]["rows"].size()));
                QCOMPARE(doc.life().sheets.size(), qsizetype(raw["lf"]["sheets"].size()));
            }
        }
        // Many readings, one after another: each still reads its own.
        for (int i = 0; i < 12; ++i) {
            // Each round parses the same fixture and renames the first member. A document that
            // read a previous round's data would show the wrong "Reader n".
            Json raw = jsonread::parse(testsupport::readingFixture(u"three_members_vaastu_en"_s));
            raw["fam"]["members"][0]["name"] = "Reader " + std::to_string(i);
            // Each round hands the document a new shared pointer built from the edited JSON.
            const ReadingDocument doc(std::make_shared<const Json>(std::move(raw)));
            QCOMPARE(doc.family().members.first().name, u"Reader %1"_s.arg(i));
        }
    }

    // A document from the reference service, read in full.
    void serviceDocument()
    {
        const QByteArray text = testsupport::readingFixture(u"three_members_vaastu_en"_s);
        const Json raw = jsonread::parse(text);
        // Built from a Json value, not a shared pointer; both constructor forms are used in this
        // file.
        const ReadingDocument doc(raw);

        const FamilyResult fam = doc.family();
        QCOMPARE(fam.members.size(), 3);
        QCOMPARE(fam.members[0].name, u"Vikram Rao"_s);
        // Pillars and disciplines keep the order in which they were sent.
        QCOMPARE(fam.pillars, QStringList({u"Health"_s, u"Wealth"_s, u"Relationship"_s, u"Spirituality"_s}));
        QCOMPARE(fam.disciplines, QStringList({u"Numerology"_s, u"Astrology"_s, u"Vaastu"_s}));
        // Scores print as sent and shade truncated.
        const Json &astro = raw["fam"]["members"][1]["disc"]["Astrology"]["Wealth"];
        const Score wealth = fam.members[1].disc[u"Astrology"_s][u"Wealth"_s];
        // The text is the JSON dump of the number, so 7.5 prints as "7.5".
        QCOMPARE(wealth.text, QString::fromStdString(astro.dump()));
        // The whole part truncates toward zero: 7.9 shades as 7.
        QCOMPARE(wealth.whole, qint64(std::trunc(astro.get<double>())));
        QCOMPARE(fam.collectiveTotal.text, QString::fromStdString(raw["fam"]["collective_total"].dump()));

        // Two members with full charts, the third on a sun sign.
        QVERIFY(fam.members[0].chart && fam.members[1].chart);
        QVERIFY(!fam.members[2].chart);
        QVERIFY(!fam.members[2].sign.isEmpty());
        QVERIFY(!fam.members[0].chart->lagna.isEmpty());
        // Dosha lists differ in length per member: five, one and none.
        QCOMPARE(fam.members[0].vaastuDoshas.size(), 5);
        QCOMPARE(fam.members[1].vaastuDoshas.size(), 1);
        QVERIFY(fam.members[2].vaastuDoshas.isEmpty());
        QVERIFY(!fam.members[0].vaastuDoshas[0].remedy.isEmpty());
        // Two of three members have charts and doshas, so the "any" flags are set and the "all"
        // flags are not.
        QVERIFY(fam.anyChart && !fam.allChart && fam.anyVaastu && !fam.allVaastu);

        const auto biz = doc.business();
        // business() returns a value that tests true only when the document carries a business
        // section.
        QVERIFY(biz);
        QCOMPARE(biz->sections.size(), 5);
        QVERIFY(!biz->luckyNumbers.isEmpty());

        const PillarHelp help = doc.pillarHelp();
        // Labels are keyed by band key ("fav", "strong", "mixed", "chall"), not by the band's
        // display name.
        QCOMPARE(help.labels.value(u"fav"_s), u"Favourable"_s);
        // why is kept as a template with its placeholders intact, for whyText to fill in.
        QVERIFY(help.why.contains(u"{pillar}"_s));
        QVERIFY(!help.advice[u"Wealth"_s].value(u"remedy"_s).isEmpty());
        QCOMPARE(doc.reading().size(), qsizetype(raw["reading"].size()));

        const ForecastGrid month = doc.month();
        QCOMPARE(month.columns.size(), 31); // July
        QCOMPARE(month.columns.first(), u"1"_s);
        QCOMPARE(month.rows.size(), 3);
        QCOMPARE(month.rows[0].cells.size(), 31);
        // mediniCells is optional. When present, it holds one cell per day column.
        QVERIFY(month.mediniCells && month.mediniCells->size() == 31);
        QCOMPARE(month.collectiveCells.size(), 31);
        // Cell 4 is day 5 in a 1-based column list.
        QVERIFY(!month.collectiveCells[4].predict.isEmpty());

        const ForecastGrid year = doc.year();
        QCOMPARE(year.columns.size(), 12);
        QCOMPARE(year.year, u"2026"_s);

        const LifeForecast life = doc.life();
        // Each life sheet spans twelve year columns, the first of which matches start.
        QCOMPARE(life.sheets.size(), 4);
        QCOMPARE(life.sheets[0].columns.size(), 12);
        QCOMPARE(life.sheets[0].columns.first(), u"2026"_s);
        QCOMPARE(life.start, u"2026"_s);
    }

    // Without any optional key everything reads as its default.
    void optionalKeysAbsent()
    {
        const ReadingDocument doc = fixture(u"optional_absent"_s);
        const FamilyResult fam = doc.family();
        // An absent total is not present, has whole 0 and value 0.
        QVERIFY(!fam.collectiveTotal.present);
        QCOMPARE(fam.collectiveTotal.whole, 0);
        // A value of 0 lies below 16, so an absent total takes the lowest band's colour.
        QCOMPARE(scorecolours::totalColour(fam.collectiveTotal.value), scorecolours::red());
        QCOMPARE(fam.collectiveAvg.text, QString());
        QVERIFY(!fam.allChart && !fam.anyChart);
        const MemberResult &m = fam.members[0];
        QVERIFY(!m.chart);
        QVERIFY(m.vaastuDoshas.isEmpty());
        QVERIFY(!m.vaastuPremise);
        QCOMPARE(m.total.text, QString());

        const PillarHelp help = doc.pillarHelp();
        QVERIFY(help.advice.isEmpty() && help.labels.isEmpty() && help.why.isEmpty());
        QVERIFY(doc.reading().isEmpty());
        QCOMPARE(doc.aiFacts(), QString());
        QVERIFY(!doc.business());

        const ForecastGrid month = doc.month();
        QVERIFY(!month.mediniCells);
        // Month columns come as sent; here three days instead of a full month.
        QCOMPARE(month.columns, QStringList({u"1"_s, u"2"_s, u"3"_s}));
        QVERIFY(month.rows[0].cells.isEmpty());
        // A missing avg reads as an empty, unprinted text.
        QCOMPARE(month.rows[0].avg.text, QString());
        // A cell without s is a square of score 0.
        QVERIFY(!month.collectiveCells[0].s.present);
        QCOMPARE(month.collectiveCells[0].s.whole, 0);
        // "7.5" prints as sent but shades as 7.
        QCOMPARE(month.collectiveCells[1].s.text, u"7.5"_s);
        QCOMPARE(month.collectiveCells[1].s.whole, 7);
        // A cell without predict gets an empty text, which forecastSheet turns into no prediction
        // row.
        QVERIFY(month.collectiveCells[1].predict.isEmpty());
    }

    // Values of unexpected types in optional places.
    void oddValues()
    {
        const ReadingDocument doc = fixture(u"odd_values"_s);
        const FamilyResult fam = doc.family();
        QCOMPARE(fam.collectiveTotal.text, u"31"_s); // a text: printed, but no score
        QCOMPARE(fam.collectiveTotal.whole, 0);
        QCOMPARE(fam.collectiveTotal.value, 0.0);
        QVERIFY(!fam.allChart); // "true" is no flag
        QVERIFY(!fam.anyChart); // nor is 1
        QVERIFY(doc.pillarHelp().advice.isEmpty());
        QVERIFY(doc.reading().isEmpty());
        QVERIFY(!doc.business());

        // The odd fixture still has a chart, so dereferencing is expected to succeed.
        const Chart chart = *fam.members[0].chart;
        // A number where text is expected is read as its printed form.
        QCOMPARE(chart.lagna, u"7"_s);
        QCOMPARE(chart.moonSign, QString());
        QVERIFY(chart.yogas.isEmpty()); // a text, not an array
        QVERIFY(chart.yogakaraka.isEmpty());
        // In a list of texts, a number item is kept as its printed form ("3").
        QCOMPARE(chart.vargottama, QStringList({u"Mars"_s, u"3"_s}));
        // Strength pairs keep their order, and their numbers are kept as text: "12.5" and "8".
        const QList<QPair<QString, QString>> bala = {{u"Sun"_s, u"12.5"_s}, {u"Venus"_s, u"8"_s}};
        QCOMPARE(chart.vargaBala, bala);
        QVERIFY(!chart.manglik);
        QVERIFY(chart.nowTotal.present);
        QCOMPARE(chart.nowTotal.whole, 31);
        // A total that is present but not a number, or absent, is not present; nowTotal here is
        // numeric.
        QVERIFY(!chart.astroTotal.present);
        QCOMPARE(fam.members[0].vaastuDoshas.size(), 1);

        const ForecastGrid month = doc.month();
        QVERIFY(!month.mediniCells); // an empty array shows no Medini row
        // Five cells are read from the odd row, each parsed on its own.
        QCOMPARE(month.collectiveCells.size(), 5);
        QCOMPARE(month.collectiveCells[0].s.whole, 0);
        // A text score prints ("7") but shades as 0.
        QCOMPARE(month.collectiveCells[0].s.text, u"7"_s);
        QCOMPARE(month.collectiveCells[1].s.whole, 0); // not an object
        QVERIFY(!month.collectiveCells[2].s.present);
        // Truncation toward zero applies to negatives too, so this cell's number reads as -3.
        QCOMPARE(month.collectiveCells[3].s.whole, -3);
        // This cell's value clamps to the largest qint64, so truncating an out-of-range number
        // must not wrap around.
        QCOMPARE(month.collectiveCells[4].s.whole, std::numeric_limits<qint64>::max());
    }

    void score_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("present");
        QTest::addColumn<qint64>("whole");
        QTest::addColumn<QString>("text");

        // A number is present, its whole part truncated toward zero, and its text is its JSON
        // dump.
        QTest::newRow("integer") << "7"_ba << true << qint64(7) << u"7"_s;
        QTest::newRow("7.9 shades as 7") << "7.9"_ba << true << qint64(7) << u"7.9"_s;
        // -0.5 truncates toward zero to 0, not down to -1.
        QTest::newRow("negative toward zero") << "-0.5"_ba << true << qint64(0) << u"-0.5"_s;
        // Only null is "not present": it gives whole 0 and no text.
        QTest::newRow("null") << "null"_ba << false << qint64(0) << QString();
        // A JSON string prints without its quotes but gives no score.
        QTest::newRow("text") << "\"8\""_ba << true << qint64(0) << u"8"_s;
        // A boolean is present and prints as "true", but scores 0.
        QTest::newRow("true") << "true"_ba << true << qint64(0) << u"true"_s;
    }
    void score()
    {
        QFETCH(QByteArray, json);
        // score is static and works on any JSON value, not just one taken from a document.
        const Score s = ReadingDocument::score(jsonread::parse(json));
        QTEST(s.present, "present");
        QTEST(s.whole, "whole");
        QTEST(s.text, "text");
    }

    void totalColour_data()
    {
        QTest::addColumn<double>("total");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<QString>("band");

        // Band edges by the rows below: 32 and up is very strong, 24 up to 32 favourable, 16 up to
        // 24 mixed, and below 16 challenging.
        QTest::newRow("40") << 40.0 << rgb("#2BF0A0") << u"Very strong"_s;
        QTest::newRow("32") << 32.0 << rgb("#2BF0A0") << u"Very strong"_s;
        QTest::newRow("31.9") << 31.9 << rgb("#A3E635") << u"Favourable"_s;
        QTest::newRow("31.5") << 31.5 << rgb("#A3E635") << u"Favourable"_s;
        QTest::newRow("24") << 24.0 << rgb("#A3E635") << u"Favourable"_s;
        QTest::newRow("23.99") << 23.99 << rgb("#FFB23F") << u"Mixed"_s;
        QTest::newRow("16") << 16.0 << rgb("#FFB23F") << u"Mixed"_s;
        QTest::newRow("15.99") << 15.99 << rgb("#FF4D6D") << u"Challenging"_s;
        QTest::newRow("15") << 15.0 << rgb("#FF4D6D") << u"Challenging"_s;
        QTest::newRow("0") << 0.0 << rgb("#FF4D6D") << u"Challenging"_s;
        // NaN fails every threshold comparison and falls to the lowest band.
        QTest::newRow("not a number") << std::nan("") << rgb("#FF4D6D") << u"Challenging"_s;
    }
    void totalColour()
    {
        QFETCH(double, total);
        QTEST(scorecolours::totalColour(total), "colour");
        QTEST(scorecolours::totalBandName(total), "band");
    }

    void scoreCell_data()
    {
        QTest::addColumn<QString>("pillar");
        QTest::addColumn<qint64>("score");
        QTest::addColumn<QColor>("base");
        QTest::addColumn<qreal>("opacity");
        QTest::addColumn<qreal>("numberAlpha");

        // Fill opacity fits 0.12 + 0.085 × score, clamped to [0, 1]. For example, 3 gives 0.12 +
        // 0.255 = 0.375. The number's alpha is 0.7 below 6 and 1.0 from 6 up.
        QTest::newRow("Wealth 3") << u"Wealth"_s << qint64(3) << rgb("#CA8A04") << 0.375 << 0.7;
        QTest::newRow("Wealth 6") << u"Wealth"_s << qint64(6) << rgb("#CA8A04") << 0.63 << 1.0;
        QTest::newRow("Health 0") << u"Health"_s << qint64(0) << rgb("#10B981") << 0.12 << 0.7;
        QTest::newRow("Health 5") << u"Health"_s << qint64(5) << rgb("#10B981") << 0.545 << 0.7;
        QTest::newRow("Relationship 10") << u"Relationship"_s << qint64(10) << rgb("#DB2777") << 0.97 << 1.0;
        // 0.12 + 0.085 × 11 = 1.055, which clamps to 1.0.
        QTest::newRow("Spirituality 11") << u"Spirituality"_s << qint64(11) << rgb("#7C3AED") << 1.0 << 1.0;
        // A pillar with no colour of its own falls back to #A78BFA, at the usual opacity: 8 gives
        // 0.8.
        QTest::newRow("unknown pillar") << u"Career"_s << qint64(8) << rgb("#A78BFA") << 0.8 << 1.0;
        // -3 gives 0.12 - 0.255 = -0.135, which clamps to 0.
        QTest::newRow("negative") << u"Health"_s << qint64(-3) << rgb("#10B981") << 0.0 << 0.7;
    }
    void scoreCell()
    {
        QFETCH(QString, pillar);
        QFETCH(qint64, score);
        QFETCH(QColor, base);
        QFETCH(qreal, opacity);
        QFETCH(qreal, numberAlpha);

        const QColor fill = scorecolours::scoreCellFill(score, pillar);
        // Colour and alpha are checked apart, since the alpha comes out of 16-bit channels.
        QCOMPARE(fill.rgb(), base.rgb());
        QVERIFY2(near(fill.alphaF(), opacity), qPrintable(QString::number(fill.alphaF())));
        const QColor number = scorecolours::scoreCellNumber(score);
        QCOMPARE(number.rgb(), QColor(Qt::white).rgb());
        QVERIFY(near(number.alphaF(), numberAlpha));
    }

    void heatCell_data()
    {
        QTest::addColumn<qint64>("score");
        QTest::addColumn<bool>("collective");
        QTest::addColumn<QColor>("base");
        QTest::addColumn<qreal>("opacity");
        QTest::addColumn<QColor>("number");

        // White at 0.7 alpha, the number colour expected for lower scores.
        const QColor dim = QColor::fromRgbF(1, 1, 1, 0.7f);
        // Heat opacity fits 0.06 + 0.085 × score (8 gives 0.74). Family-member cells are white at
        // 0.85 of that; collective cells use #A78BFA at the full opacity.
        QTest::newRow("8") << qint64(8) << false << QColor(Qt::white) << 0.85 * 0.74 << rgb("#0F172A");
        // At 8, the number is dark (#0F172A) on a member cell and white on a collective cell. At 5
        // and 0 it is dim white in both.
        QTest::newRow("8 collective") << qint64(8) << true << rgb("#A78BFA") << 0.74 << QColor(Qt::white);
        QTest::newRow("5") << qint64(5) << false << QColor(Qt::white) << 0.85 * 0.485 << dim;
        QTest::newRow("5 collective") << qint64(5) << true << rgb("#A78BFA") << 0.485 << dim;
        QTest::newRow("0") << qint64(0) << false << QColor(Qt::white) << 0.85 * 0.06 << dim;
        // 0.06 + 0.085 × 12 = 1.08, which clamps to 1.0.
        QTest::newRow("12 collective") << qint64(12) << true << rgb("#A78BFA") << 1.0 << QColor(Qt::white);
    }
    void heatCell()
    {
        QFETCH(qint64, score);
        QFETCH(bool, collective);
        QFETCH(QColor, base);
        QFETCH(qreal, opacity);
        QFETCH(QColor, number);

        const QColor fill = scorecolours::heatCellFill(score, collective);
        QCOMPARE(fill.rgb(), base.rgb());
        QVERIFY2(near(fill.alphaF(), opacity), qPrintable(QString::number(fill.alphaF())));
        const QColor n = scorecolours::heatCellNumber(score, collective);
        QCOMPARE(n.rgb(), number.rgb());
        QVERIFY(near(n.alphaF(), number.alphaF()));
    }

    void bandKey_data()
    {
        QTest::addColumn<qint64>("score");
        QTest::addColumn<QString>("key");
        // Score bands: 8 and up strong, 6–7 fav, 4–5 mixed, 3 and below chall, negatives included.
        const QList<QPair<qint64, QString>> rows
            = {{10, u"strong"_s}, {8, u"strong"_s}, {7, u"fav"_s},   {6, u"fav"_s},   {5, u"mixed"_s},
               {4, u"mixed"_s},   {3, u"chall"_s},  {0, u"chall"_s}, {-1, u"chall"_s}};
        for (const auto &[score, key] : rows)
            QTest::addRow("%lld", score) << score << key;
    }
    void bandKey()
    {
        QFETCH(qint64, score);
        QTEST(scorecolours::bandKey(score), "key");
    }

    void whyTemplate_data()
    {
        QTest::addColumn<QString>("templ");
        QTest::addColumn<QString>("expected");
        // whyText fills {pillar}, {s} and {band} with the pillar, the score and the band text.
        QTest::newRow("all three") << u"{pillar} scores {s} out of 10, in the {band} band."_s
                                   << u"Wealth scores 6 out of 10, in the Favourable band."_s;
        // Every occurrence of a placeholder is replaced, not only the first.
        QTest::newRow("pillar twice") << u"{pillar}: {s}. More {pillar}."_s << u"Wealth: 6. More Wealth."_s;
        QTest::newRow("no placeholder") << u"Plain."_s << u"Plain."_s;
        QTest::newRow("empty") << QString() << QString();
    }
    void whyTemplate()
    {
        QFETCH(QString, templ);
        QTEST(scorecolours::whyText(templ, u"Wealth"_s, 6, u"Favourable"_s), "expected");
    }

    void sheetTitle_data()
    {
        QTest::addColumn<QString>("who");
        QTest::addColumn<QString>("scope");
        QTest::addColumn<QString>("title");
        // Parts join with " · ", and any empty part is dropped along with its separator.
        QTest::newRow("all") << u"Asha"_s << u"Over All"_s << u"Health · Asha · Over All"_s;
        QTest::newRow("no who") << QString() << u"Numerology"_s << u"Health · Numerology"_s;
        QTest::newRow("no scope") << u"Asha"_s << QString() << u"Health · Asha"_s;
        QTest::newRow("name only") << QString() << QString() << u"Health"_s;
    }
    void sheetTitle()
    {
        QFETCH(QString, who);
        QFETCH(QString, scope);
        QTEST(scorecolours::sheetTitle(u"Health"_s, who, scope), "title");
    }

    // The pillar sheet takes the band's texts from the pillar help.
    void pillarSheet_data()
    {
        QTest::addColumn<qint64>("score");
        QTest::addColumn<QString>("key");
        QTest::newRow("6 favourable") << qint64(6) << u"fav"_s;
        QTest::newRow("8 strong") << qint64(8) << u"strong"_s;
        QTest::newRow("3 challenging") << qint64(3) << u"chall"_s;
        QTest::newRow("5 mixed") << qint64(5) << u"mixed"_s;
    }
    void pillarSheet()
    {
        QFETCH(qint64, score);
        QFETCH(QString, key);

        // Advice and labels come from a real fixture, so each band key must resolve in it.
        const PillarHelp help = fixture(u"three_members_vaastu_en"_s).pillarHelp();
        // The arguments run help, pillar, score, scope, who, yet the title puts who before scope.
        const SheetContent c = sheets::pillarSheet(help, u"Wealth"_s, score, u"Over All"_s, u"Asha"_s);
        const auto &advice = help.advice[u"Wealth"_s];
        QCOMPARE(c.title, u"Wealth · Asha · Over All"_s);
        // The band text comes from help.labels under the key bandKey gives for the score; for
        // example, 6 gives "fav".
        QCOMPARE(c.band, help.labels[key]);
        // The prediction is the pillar's advice text stored under that same band key.
        QCOMPARE(c.predict, advice[key]);
        QCOMPARE(c.doText, advice[u"do"_s]);
        QCOMPARE(c.remedy, advice[u"remedy"_s]);
        QCOMPARE(c.readingLabel, u"Reading"_s);
        QVERIFY(c.why.startsWith(u"Wealth scores "_s + QString::number(score)));
        QVERIFY(c.why.contains(help.labels[key]));
        // The score line is the band, then " · Score n/10".
        QCOMPARE(sheets::scoreLine(c), help.labels[key] + u" · Score "_s + QString::number(score) + u"/10"_s);

        // Five rows: a muted first row, then Reading, then rows coloured #2BF0A0, #FF4D6D and
        // #FBBF24, in that order.
        const QList<SheetRow> rows = sheets::rows(c);
        QCOMPARE(rows.size(), 5);
        QCOMPARE(rows[1].label, u"Reading"_s);
        QCOMPARE(rows[1].colour, rgb("#A78BFA"));
        QCOMPARE(rows[2].colour, rgb("#2BF0A0"));
        QCOMPARE(rows[3].colour, rgb("#FF4D6D"));
        QCOMPARE(rows[4].colour, rgb("#FBBF24"));
        QVERIFY(!rows[0].colour.isValid()); // the theme's muted text
    }

    void pillarSheetWithoutHelp()
    {
        // With empty help there is no band text, so the score line starts with its separator, and
        // no rows are built.
        const SheetContent c = sheets::pillarSheet({}, u"Health"_s, 6, u"Numerology"_s, u"Collective"_s);
        QCOMPARE(c.title, u"Health · Collective · Numerology"_s);
        QCOMPARE(sheets::scoreLine(c), u" · Score 6/10"_s);
        QVERIFY(sheets::rows(c).isEmpty());
    }

    // A forecast sheet translates the band; a pillar sheet shows it as sent.
    void forecastSheet()
    {
        // The Hindi catalog holds just three strings, enough to show which texts pass through
        // translation.
        loadCatalog(
            u"{\"hi\": {\"Favourable\": \"अनुकूल\", \"Score\": \"अंक\", \"Prediction\": \"भविष्यवाणी\"}}"_s
                .toUtf8());
        I18n::instance().applyLang(u"hi"_s);

        ForecastCell cell;
        cell.s = ReadingDocument::score(Json(7.5));
        cell.band = u"Favourable"_s;
        cell.why = u"Why."_s;
        cell.doText = u"Do this."_s;
        const SheetContent c = sheets::forecastSheet(cell, u"Day 5 · Jul 2026"_s);
        QCOMPARE(c.title, u"Day 5 · Jul 2026"_s);
        // Both the band and the word "Score" are translated on a forecast sheet. The score keeps
        // the text sent (7.5), not the whole part.
        QCOMPARE(sheets::scoreLine(c), u"अनुकूल · अंक 7.5/10"_s);
        // Without a prediction, the sheet has two rows.
        QCOMPARE(sheets::rows(c).size(), 2); // no prediction: no row

        cell.predict = u"A good day."_s;
        // Once predict is set, the prediction row comes second, under the translated label.
        QCOMPARE(sheets::rows(sheets::forecastSheet(cell, {}))[1].label, u"भविष्यवाणी"_s);

        PillarHelp help;
        help.labels.insert(u"fav"_s, u"Favourable"_s);
        // A pillar sheet shows the label from help as sent, even while Hindi is active.
        QCOMPARE(sheets::pillarSheet(help, u"Health"_s, 6, {}, {}).band, u"Favourable"_s);

        // A cell without s scores 0.
        QCOMPARE(sheets::forecastSheet(ForecastCell{}, {}).score, u"0"_s);

        // Clears the catalog so later tests see no Hindi texts; init restores English.
        loadCatalog("{}");
    }

    // The matrix rows: header, each discipline's pillars and a gap, the
    // Over All group and the totals.
    void matrixRows()
    {
        const ReadingDocument doc = fixture(u"three_members_vaastu_en"_s);
        const FamilyResult fam = doc.family();
        MatrixModel m;
        QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::QtTest);
        m.setFamily(fam);
        // One header, then three disciplines each with four pillars and a gap, then four Over All
        // rows and one total: 1 + 15 + 4 + 1 = 21.
        QCOMPARE(m.rowCount(), 1 + 3 * (4 + 1) + 4 + 1);
        // The model is a list, so only the row index is needed.
        const auto row = [&m](int i) { return m.index(i); };

        const QModelIndex header = row(0);
        QCOMPARE(header.data(MatrixModel::KindRole).toInt(), int(MatrixModel::HeaderRow));
        QCOMPARE(header.data(MatrixModel::NamesRole).toStringList(),
                 QStringList({u"Vikram Rao"_s, u"Lakshmi Rao"_s, u"Aditi Rao"_s}));

        const QModelIndex first = row(1);
        QCOMPARE(first.data(MatrixModel::GroupRole), u"Numerology"_s);
        // Only a discipline's first row carries its group name, bolded above the pillar.
        QCOMPARE(first.data(MatrixModel::LabelHtmlRole), u"<b>Numerology</b><br>Health"_s);
        QCOMPARE(first.data(MatrixModel::ScopeRole), u"Numerology"_s);
        QCOMPARE(first.data(MatrixModel::OverallRole), false);
        QCOMPARE(first.data(MatrixModel::ScoresRole).toList()[2].toLongLong(),
                 fam.members[2].disc[u"Numerology"_s][u"Health"_s].whole);
        QCOMPARE(first.data(MatrixModel::CollectiveRole).toLongLong(),
                 fam.collectiveMatrix[u"Numerology"_s][u"Health"_s].whole);
        const QModelIndex second = row(2);
        // Later rows in the group leave the group name empty.
        QCOMPARE(second.data(MatrixModel::GroupRole), QString());
        QCOMPARE(second.data(MatrixModel::LabelHtmlRole), u"Wealth"_s);
        // Rows 1–4 are the first discipline's pillars, so row 5 is its gap.
        QCOMPARE(row(5).data(MatrixModel::KindRole).toInt(), int(MatrixModel::GapRow));

        // Row 16 = 1 header + 15 discipline rows: the first Over All row.
        const QModelIndex overall = row(16);
        QCOMPARE(overall.data(MatrixModel::GroupRole), u"Over All"_s);
        QCOMPARE(overall.data(MatrixModel::OverallRole), true);
        // Over All labels carry an inline colour in their HTML.
        QVERIFY(overall.data(MatrixModel::LabelHtmlRole).toString().contains(u"#fb7185"_s));
        QCOMPARE(overall.data(MatrixModel::ScoresRole).toList()[0].toLongLong(),
                 fam.members[0].overall[u"Health"_s].whole);

        const QModelIndex total = row(m.rowCount() - 1);
        QCOMPARE(total.data(MatrixModel::LabelRole), u"Total (/40)"_s);
        // Each total travels as a MatrixTotal inside a QVariant.
        const MatrixTotal t0 = total.data(MatrixModel::TotalsRole).toList()[0].value<MatrixTotal>();
        QCOMPARE(t0.text, fam.members[0].total.text);
        QCOMPARE(t0.color, scorecolours::totalColour(fam.members[0].total.value));
        QCOMPARE(total.data(MatrixModel::CollectiveTotalRole), fam.collectiveTotal.text);
        QCOMPARE(m.legend().size(), 4);
    }

    // The matrix's shape for short and odd families, replacing a larger
    // one: a gap only after a discipline that has pillars, one score per
    // member on every score row (0 for a member without that discipline),
    // one total per member.
    void matrixShape_data()
    {
        QTest::addColumn<QByteArray>("fam");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("members");
        QTest::addColumn<QList<qint64>>("lastMemberScores");

        // An empty family still has a header and a total: two rows, no members, no scores.
        QTest::newRow("empty") << QByteArray("{}") << 2 << 0 << QList<qint64>();
        // A discipline with no pillars adds no rows and no gap.
        QTest::newRow("disciplines without pillars")
            << QByteArray("{\"disciplines\":[\"Vaastu\"],\"members\":[{\"name\":\"A\"}]}") << 2 << 1
            << QList<qint64>();
        // With no disciplines, only the header, the two Over All rows and the total remain. 3.9
        // truncates to 3, and the missing Wealth reads 0.
        QTest::newRow("pillars without disciplines")
            << QByteArray("{\"pillars\":[\"Health\",\"Wealth\"],\"members\":[{\"name\":\"A\",\"overall\":"
                          "{\"Health\":3.9}}]}")
            << 4 << 1 << QList<qint64>{3, 0};
        // 1 + 2 × (2 + 1) + 2 + 1 = 10 rows. B has no disc or overall, so all six of its score
        // rows read 0.
        QTest::newRow("second member without disc")
            << QByteArray("{\"pillars\":[\"Health\",\"Wealth\"],\"disciplines\":[\"Numerology\",\"Vaastu\"],"
                          "\"members\":[{\"name\":\"A\",\"disc\":{\"Vaastu\":{\"Health\":7}}},{\"name\":\"B\"}]}")
            << 10 << 2 << QList<qint64>{0, 0, 0, 0, 0, 0};
    }
    void matrixShape()
    {
        QFETCH(QByteArray, fam);
        QFETCH(int, rows);
        QFETCH(int, members);
        QFETCH(QList<qint64>, lastMemberScores);

        MatrixModel m;
        QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Loading a larger family first checks that the swap replaces every row.
        m.setFamily(fixture(u"three_members_vaastu_en"_s).family());
        QSignalSpy reset(&m, &QAbstractItemModel::modelReset);
        m.setFamily(ReadingDocument(jsonread::parse("{\"fam\":" + fam + "}")).family());
        // Replacing the family must emit exactly one model reset.
        QCOMPARE(reset.size(), 1);

        QCOMPARE(m.rowCount(), rows);
        QCOMPARE(m.members().size(), members);
        QCOMPARE(m.index(0).data(MatrixModel::KindRole).toInt(), int(MatrixModel::HeaderRow));
        const QModelIndex total = m.index(rows - 1);
        QCOMPARE(total.data(MatrixModel::KindRole).toInt(), int(MatrixModel::TotalRow));
        QCOMPARE(total.data(MatrixModel::TotalsRole).toList().size(), members);
        QList<qint64> last;
        // Walks every row between the header and the total.
        for (int i = 1; i < rows - 1; ++i) {
            const QModelIndex row = m.index(i);
            const int kind = row.data(MatrixModel::KindRole).toInt();
            QVERIFY(kind == MatrixModel::ScoreRow || kind == MatrixModel::GapRow);
            if (kind == MatrixModel::GapRow)
                continue;
            const QVariantList scores = row.data(MatrixModel::ScoresRole).toList();
            QCOMPARE(scores.size(), members);
            // Collects the last member's score on each score row, in row order.
            last << scores.last().toLongLong();
        }
        QCOMPARE(last, lastMemberScores);
    }

    // A discipline missing from a member's disc, or from the collective
    // matrix, shows 0 for each of its pillars.
    void matrixMissingDiscipline()
    {
        MatrixModel rows;
        rows.setFamily(fixture(u"optional_absent"_s).family());
        // 1 header + 4 Numerology pillars + 1 gap puts Astrology's first row at index 6.
        const QModelIndex astrology = rows.index(1 + 4 + 1);
        QCOMPARE(astrology.data(MatrixModel::GroupRole), u"Astrology"_s);
        // A member whose disc lacks Astrology reads 0 there rather than failing.
        QCOMPARE(astrology.data(MatrixModel::ScoresRole).toList()[0].toLongLong(), 0);
        QCOMPARE(astrology.data(MatrixModel::CollectiveRole).toLongLong(), 0);
        // The collective total cell is empty, not "0", when collective_total is absent.
        QCOMPARE(rows.index(rows.rowCount() - 1).data(MatrixModel::CollectiveTotalRole),
                 QString()); // no collective_total
    }
};

KALVORA_TEST_MAIN(TestReadingDocument)
#include "test_reading_document.moc"
