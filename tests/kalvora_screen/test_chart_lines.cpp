// A member's chart lines, drawn as one item, look as the row of two texts
// per line that they stand for: the same places, heights and pixels.

#include "offscreen_scene.h"
#include "quick_items.h"
#include "screens/kalvora/chart_line.h"
#include "screens/kalvora/chart_lines.h"
#include "test_main.h"

#include <QQuickItem>
#include <QQuickView>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

ChartLine line(const QString &label, const QString &value, const QColor &color = {})
{
    return ChartLine{label, value, color};
}

} // namespace

class TestChartLines : public QObject {
    Q_OBJECT

    std::unique_ptr<QQuickView> m_view;

private Q_SLOTS:
    void cleanup() { m_view.reset(); }

    void drawnAsTexts_data()
    {
        QTest::addColumn<QList<ChartLine>>("lines");
        QTest::addColumn<int>("width");
        const QColor green(0x34, 0xd3, 0x99);
        QTest::newRow("one line") << QList{line(u"Lagna"_s, u"Cancer"_s)} << 300;
        QTest::newRow("a card's lines, coloured and not")
            << QList{line(u"Sun"_s, u"Leo (est.)"_s, QColor(0x9c, 0xa3, 0xaf)), line(u"Moon"_s, u"Scorpio"_s),
                     line(u"Nakshatra"_s, u"Anuradha, pada 1"_s), line(u"Yogakaraka"_s, u"Mars"_s, green)}
            << 300;
        QTest::newRow("value wraps under itself")
            << QList{line(u"✦ Yogas"_s, u"Gajakesari, Budhaditya, Hamsa, Malavya, Ruchaka, Sasa"_s, green),
                     line(u"AK"_s, u"Venus"_s)}
            << 240;
        QTest::newRow("word wider than the line breaks")
            << QList{line(u"Dasha"_s, u"Venkataramanarayananswamigalu"_s)} << 160;
        QTest::newRow("line break typed") << QList{line(u"Nadi"_s, u"Madhya\n(Pitta)"_s)} << 300;
        QTest::newRow("markup stays text") << QList{line(u"Moon"_s, u"Taurus<b>B</b> <img src=x>"_s)} << 300;
        QTest::newRow("Devanagari") << QList{line(u"लग्न"_s, u"कर्क"_s), line(u"नक्षत्र"_s, u"अनुराधा, पाद 1"_s)}
                                    << 300;
        QTest::newRow("Tamil wraps")
            << QList{line(u"யோகங்கள்"_s, u"கஜகேசரி, புதாதித்ய, ஹம்ச, மாளவ்ய"_s, green)} << 220;
        QTest::newRow("none") << QList<ChartLine>{} << 300;
    }
    void drawnAsTexts()
    {
        QFETCH(QList<ChartLine>, lines);
        QFETCH(int, width);
        QVariantList values;
        for (const ChartLine &l : lines)
            values.append(QVariant::fromValue(l));
        // The texts as a member's card set them, left; the item, right.
        m_view = std::make_unique<QQuickView>();
        QString error;
        QQuickItem *root = testsupport::showScene(*m_view,
                                                  "Rectangle {\n"
                                                  "  id: scene\n"
                                                  "  required property list<var> lines\n"
                                                  "  required property int lineWidth\n"
                                                  "  color: \"#2a3550\"\n"
                                                  "  Column {\n"
                                                  "    objectName: \"texts\"\n"
                                                  "    x: 0.3\n"
                                                  "    y: 3.4\n"
                                                  "    width: scene.lineWidth\n"
                                                  "    spacing: 8\n"
                                                  "    Repeater {\n"
                                                  "      model: scene.lines\n"
                                                  "      Row {\n"
                                                  "        id: row\n"
                                                  "        required property chartLine modelData\n"
                                                  "        width: scene.lineWidth\n"
                                                  "        SpokenText {\n"
                                                  "          id: label\n"
                                                  "          text: row.modelData.label + \": \"\n"
                                                  "          color: Theme.muted\n"
                                                  "          font.pixelSize: Theme.type.bodySmall\n"
                                                  "        }\n"
                                                  "        SpokenText {\n"
                                                  "          width: row.width - label.width\n"
                                                  "          text: row.modelData.value\n"
                                                  "          color: row.modelData.color.valid ? row.modelData.color "
                                                  ": Theme.onSurface\n"
                                                  "          font.pixelSize: Theme.type.bodyMedium\n"
                                                  "          font.weight: 600\n"
                                                  "          wrapMode: Text.Wrap\n"
                                                  "        }\n"
                                                  "      }\n"
                                                  "    }\n"
                                                  "  }\n"
                                                  "  ChartLines {\n"
                                                  "    objectName: \"chartLines\"\n"
                                                  "    x: scene.lineWidth + 20.3\n"
                                                  "    y: 3.4\n"
                                                  "    width: scene.lineWidth\n"
                                                  "    lines: scene.lines\n"
                                                  "    spacing: 8\n"
                                                  "    labelFont.pixelSize: Theme.type.bodySmall\n"
                                                  "    valueFont.pixelSize: Theme.type.bodyMedium\n"
                                                  "    valueFont.weight: 600\n"
                                                  "    labelColor: Theme.muted\n"
                                                  "    valueColor: Theme.onSurface\n"
                                                  "  }\n"
                                                  "}\n",
                                                  QSize(2 * width + 20, 300),
                                                  {{u"lines"_s, values}, {u"lineWidth"_s, width}}, &error);
        QVERIFY2(root, qPrintable(error));
        QQuickItem *texts = testsupport::findItem(root, u"texts"_s);
        auto *chart = qobject_cast<ChartLines *>(testsupport::findItem(root, u"chartLines"_s));
        QVERIFY(texts && chart);
        QCOMPARE(chart->implicitHeight(), texts->implicitHeight());
        QStringList spoken;
        for (const ChartLine &l : lines)
            spoken << l.label + u": "_s + l.value;
        QCOMPARE(chart->spoken(), spoken.join(u'\n'));

        // Both stand off the pixel grid, over a coloured ground: the glyphs
        // land on the same pixels, blended alike to a level or two.
        const int differing = testsupport::pixelsDifferingAcross(m_view->grabWindow(), width, width + 20);
        QVERIFY2(differing == 0, qPrintable(u"%1 pixels differ"_s.arg(differing)));
    }
};

KALVORA_TEST_MAIN(TestChartLines)
#include "test_chart_lines.moc"
