// A laid label looks as the wrapping plain text it stands for: the same
// height, width and pixels, and its text stays text whatever it holds.

#include "offscreen_scene.h"
#include "quick_items.h"
#include "test_main.h"
#include "widgets/laid_label.h"

#include <QQuickItem>
#include <QQuickView>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

// Each data row builds one offscreen scene with a wrapping SpokenText on the left and a LaidLabel
// on the right. m_view keeps the view alive while the row's pixels are grabbed.
class TestLaidLabel : public QObject {
    Q_OBJECT

    std::unique_ptr<QQuickView> m_view;

private Q_SLOTS:
    // Runs after each data row and destroys that row's view and scene, so every row starts from a
    // fresh window.
    void cleanup() { m_view.reset(); }

    // The rows vary the text, the line width, the pixel size, the weight and the letter spacing.
    // Some rows cover one line, wrapping, emoji, scripts that shape their letters, markup, a typed
    // newline and an empty string.
    void drawnAsText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("pixelSize");
        QTest::addColumn<int>("weight");
        QTest::addColumn<qreal>("spacing");
        // The spacing is written 0.0 and not 0 because each cell's type must match its column's
        // type, which here is qreal.
        QTest::newRow("one line") << u"Favourable — Strongest in Wealth."_s << 300 << 12 << 400 << 0.0;
        QTest::newRow("wraps, bold, emoji first")
            << u"✨ Astro: computed from full birth charts for every member of the family"_s << 280 << 16 << 700 << 0.0;
        // The word has no spaces and is wider than 120 pixels, so Text.Wrap has to break inside
        // it, and the label must break it at the same letter.
        QTest::newRow("word wider than the line breaks")
            << u"Venkataramanarayananswamigalu"_s << 120 << 12 << 400 << 0.0;
        QTest::newRow("line break typed") << u"Madhya\n(Pitta)"_s << 300 << 12 << 400 << 0.0;
        QTest::newRow("markup stays text") << u"Taurus<b>B</b> <img src=x> &amp;"_s << 300 << 12 << 400 << 0.0;
        QTest::newRow("Devanagari wraps")
            << u"🧭 वास्तु: जन्म-अंक से अनुमान — घर का नक्शा जोड़ें"_s << 200 << 12 << 400 << 0.0;
        QTest::newRow("Tamil") << u"சாதகம் — ஆன்மீகத்தில் வலிமை"_s << 300 << 12 << 400 << 0.0;
        // A null QString still has to give the same implicit height as an empty Text and draw the
        // same pixels, which is nothing.
        QTest::newRow("empty") << QString() << 300 << 12 << 400 << 0.0;
        // A section title: capitals spaced out, heavy, after an emoji.
        QTest::newRow("spaced capitals wrap")
            << u"🏢 BUSINESS & BRAND ALIGNMENT OF THE FAMILY"_s << 220 << 16 << 800 << 1.1;
    }
    // Checks three things in turn: the same implicit height, the same text back, and the same
    // natural width. Then the two halves of the grabbed window must not differ by a single pixel.
    void drawnAsText()
    {
        QFETCH(QString, text);
        QFETCH(int, width);
        QFETCH(int, pixelSize);
        QFETCH(int, weight);
        QFETCH(qreal, spacing);
        // The text, left; the label, right; both off the pixel grid over a
        // coloured ground.
        m_view = std::make_unique<QQuickView>();
        // showScene fills this in when the QML fails to load, and QVERIFY2 prints it.
        QString error;
        // The window is 2 × width + 20 wide, so each item gets exactly one column with a 20-pixel
        // gap. Both items share the fractions .3 and .4 in x and y, so both land on the sub-pixel
        // grid in the same way. The third, hidden label has no width, which gives its one-line
        // natural width.
        QQuickItem *root = testsupport::showScene(*m_view,
                                                  "Rectangle {\n"
                                                  "  id: scene\n"
                                                  "  required property string shown\n"
                                                  "  required property int lineWidth\n"
                                                  "  required property int size\n"
                                                  "  required property int weight\n"
                                                  "  required property real spacing\n"
                                                  "  color: \"#2a3550\"\n"
                                                  "  SpokenText {\n"
                                                  "    objectName: \"text\"\n"
                                                  "    x: 0.3\n"
                                                  "    y: 3.4\n"
                                                  "    width: scene.lineWidth\n"
                                                  "    text: scene.shown\n"
                                                  "    color: \"#34d399\"\n"
                                                  "    font.pixelSize: scene.size\n"
                                                  "    font.weight: scene.weight\n"
                                                  "    font.letterSpacing: scene.spacing\n"
                                                  "    wrapMode: Text.Wrap\n"
                                                  "  }\n"
                                                  "  LaidLabel {\n"
                                                  "    objectName: \"label\"\n"
                                                  "    x: scene.lineWidth + 20.3\n"
                                                  "    y: 3.4\n"
                                                  "    width: scene.lineWidth\n"
                                                  "    text: scene.shown\n"
                                                  "    color: \"#34d399\"\n"
                                                  "    font.pixelSize: scene.size\n"
                                                  "    font.weight: scene.weight\n"
                                                  "    font.letterSpacing: scene.spacing\n"
                                                  "  }\n"
                                                  "  LaidLabel {\n"
                                                  "    objectName: \"natural\"\n"
                                                  "    text: scene.shown\n"
                                                  "    font.pixelSize: scene.size\n"
                                                  "    font.weight: scene.weight\n"
                                                  "    font.letterSpacing: scene.spacing\n"
                                                  "    visible: false\n"
                                                  "  }\n"
                                                  "}\n",
                                                  QSize(2 * width + 20, 200),
                                                  {{u"shown"_s, text}, {u"lineWidth"_s, width}, {u"size"_s, pixelSize},
                                                   {u"weight"_s, weight}, {u"spacing"_s, spacing}},
                                                  &error);
        // A null root means the scene failed to load. In that case nothing below can run.
        QVERIFY2(root, qPrintable(error));
        QQuickItem *reference = testsupport::findItem(root, u"text"_s);
        auto *label = qobject_cast<LaidLabel *>(testsupport::findItem(root, u"label"_s));
        QVERIFY(reference && label);
        // Both heights are qreal, so QCOMPARE compares them with a fuzzy tolerance rather than bit
        // for bit.
        QCOMPARE(label->implicitHeight(), reference->implicitHeight());
        QCOMPARE(label->text(), text);
        // Without a width it is as wide as its text on one line, as a text
        // is. (Of a text broken by hand a Text counts all its lines as one;
        // the label, its widest.)
        const QQuickItem *natural = root->findChild<QQuickItem *>(u"natural"_s);
        QVERIFY(natural);
        // The widths must agree within half a pixel. Texts holding '\n' skip this check because
        // the two measure such texts differently.
        if (!text.contains(u'\n'))
            QVERIFY2(qAbs(natural->implicitWidth() - reference->implicitWidth()) < 0.5, qPrintable(u"%1 %2"_s.arg(natural->implicitWidth()).arg(reference->implicitWidth())));

        // The two strips start at 0 and at width + 20. These are the x of the text and the x of
        // the label less their shared 0.3, so any difference comes from drawing and not from
        // placement.
        const int differing = testsupport::pixelsDifferingAcross(m_view->grabWindow(), width, width + 20);
        QVERIFY2(differing == 0, qPrintable(u"%1 pixels differ"_s.arg(differing)));
    }
};

KALVORA_TEST_MAIN(TestLaidLabel)
#include "test_laid_label.moc"
