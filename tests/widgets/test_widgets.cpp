// The heads-up look: background geometry, panel and glow rules, the column
// grid, and the shared QML pieces rendered offscreen.

#include "offscreen_scene.h"
#include "test_main.h"
#include "widgets/box_painter.h"
#include "widgets/box_shadow_item.h"
#include "widgets/cols.h"
#include "widgets/decorated_item.h"
#include "widgets/glow_text.h"
#include "widgets/hud_backdrop.h"
#include "widgets/hud_painter.h"
#include "widgets/hud_style.h"
#include "widgets/shadow_slices.h"
#include "widgets/text_fit.h"

#include <QMap>
#include <QPainter>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The fixed palette handed to HudPainter and hud::hudPanel. The expected values in the rows are
// built from these same constants, so changing one here changes both sides of a comparison.
const QColor accent(0xFB, 0x71, 0x85);
const QColor second(0xA7, 0x8B, 0xFA);
const QColor base(0x07, 0x0A, 0x12);
const QColor surface(0x0E, 0x14, 0x24);

// Yields from, from + 36, and so on while the value is no more than to. For example, steps(0, 972)
// gives 28 values ending at 972, and from > to gives an empty list. The step of 36 is the grid
// spacing the layout is expected to use.
QList<qreal> steps(qreal from, qreal to)
{
    QList<qreal> out;
    for (qreal v = from; v <= to; v += 36)
        out.append(v);
    return out;
}

// Colour channels are stored in 16 bits.
bool near(qreal actual, qreal expected)
{
    // One step of a 16-bit channel is 1/65535, about 1.5e-5, so 1e-4 allows a few steps of
    // rounding.
    return qAbs(actual - expected) < 1e-4;
}

int redness(QRgb c)
{
    // Can be negative. The accent 0xFB,0x71,0x85 gives 251 − 133 = 118 at full strength, so a pink
    // tint raises it.
    return qRed(c) - qBlue(c);
}

int brightness(QRgb c)
{
    // Ranges from 0 for black to 765 for white.
    return qRed(c) + qGreen(c) + qBlue(c);
}

// The largest difference of one colour channel between two images of one
// size, and the first pixel where it is.
std::pair<int, QPoint> largestDifference(const QImage &a, const QImage &b)
{
    // Both images must be at least a's size, because only a's width and height are walked. Alpha
    // is ignored. The strict > keeps the first pixel when there is a tie, and a perfect match
    // returns 0 at QPoint(0, 0).
    int worst = 0;
    QPoint where;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            const int d = std::max({qAbs(qRed(p) - qRed(q)), qAbs(qGreen(p) - qGreen(q)), qAbs(qBlue(p) - qBlue(q))});
            if (d > worst) {
                worst = d;
                where = QPoint(x, y);
            }
        }
    }
    return {worst, where};
}

// Two items alike and one other, for the pictures kept.
constexpr char kTwoBoxesAndOther[] = R"(
    Item {
        HudBackground {}
        HudPanel { x: 20; y: 20; width: 173; height: 91; glow: 0.3; tint: "#33aa77" }
        HudPanel { x: 210; y: 20; width: 173; height: 91; glow: 0.3; tint: "#33aa77" }
        HudPanel { objectName: "other"; x: 20; y: 150; width: 173; height: 91; glow: 0.3; tint: "#aa3377" }
    })";
// Like the boxes above, the first two headings differ only in position, so
// madeAgainFindsItsPictures expects two pictures for three texts. The item named "other" is the
// one that test changes afterwards.
constexpr char kTwoHeadingsAndOther[] = R"(
    Item {
        HudBackground {}
        GlowText { x: 20; y: 20; text: "8.25/10"; pixelSize: 26; color: "#A78BFA" }
        GlowText { x: 20; y: 80; text: "8.25/10"; pixelSize: 26; color: "#A78BFA" }
        GlowText { objectName: "other"; x: 20; y: 150; text: "नमस्ते 8.25"; pixelSize: 26; color: "#A78BFA" }
    })";

} // namespace

// Renders QML through the shared offscreen helpers and, where the scene graph and a QPainter
// should agree, compares the two pixel by pixel.
class TestWidgets : public QObject
{
    Q_OBJECT

private:
    // A QML scene of the module shown in an offscreen view of `size`.
    std::unique_ptr<QQuickView> show(const QByteArray &qml, QSize size = {400, 300})
    {
        // Returns null when showScene fails, so every caller has to QVERIFY the result before
        // using it.
        auto view = std::make_unique<QQuickView>();
        if (!testsupport::showScene(*view, qml, size))
            return nullptr;
        return view;
    }

    // Looks through the visual tree, which also holds the items a Repeater made.
    template <typename T = QQuickItem> static T *find(QQuickItem *item, const QString &name)
    {
        // Depth-first search in which an item is tested before its children. If the name matches
        // but qobject_cast to T fails, the function returns null at once without searching below
        // that item.
        if (item->objectName() == name)
            return qobject_cast<T *>(item);
        for (QQuickItem *child : item->childItems()) {
            if (T *found = find<T>(child, name))
                return found;
        }
        return nullptr;
    }
    // Starts the search at the view's root object, so the root itself can be found by name.
    template <typename T = QQuickItem> T *find(QQuickView &view, const QString &name)
    {
        return find<T>(view.rootObject(), name);
    }

private Q_SLOTS:
    // The rows fit glow centres at 8%/2% and 95%/92% of the size, with radii of 0.55 and 0.495
    // times the larger side. For example, 1000 × 700 gives (80, 14) with radius 550, and 36 × 72
    // gives radius 0.55 × 72 = 39.6.
    void backdropLayout_data()
    {
        QTest::addColumn<QSizeF>("size");
        QTest::addColumn<QPointF>("firstCentre");
        QTest::addColumn<qreal>("firstRadius");
        QTest::addColumn<QPointF>("secondCentre");
        QTest::addColumn<qreal>("secondRadius");
        QTest::addColumn<QList<qreal>>("xs");
        QTest::addColumn<QList<qreal>>("ys");

        // Grid lines lie at multiples of 36 strictly inside the area. 1008 exceeds 1000 and 720
        // exceeds 700, which leaves 972 and 684 as the last lines.
        QTest::newRow("1000x700") << QSizeF(1000, 700) << QPointF(80, 14) << 550.0 << QPointF(950, 644)
                                  << 495.0 << steps(0, 972) << steps(0, 684);
        // A line exactly at the edge would lie outside the area.
        QTest::newRow("36x72 edge") << QSizeF(36, 72) << QPointF(2.88, 1.44) << 39.6 << QPointF(34.2, 66.24)
                                    << 35.64 << QList<qreal> {0} << QList<qreal> {0, 36};
        // A zero size must give zero centres and radii and no lines, rather than dividing by zero
        // or drawing a line at 0.
        QTest::newRow("empty") << QSizeF(0, 0) << QPointF(0, 0) << 0.0 << QPointF(0, 0) << 0.0
                               << QList<qreal> {} << QList<qreal> {};
    }
    void backdropLayout()
    {
        QFETCH(QSizeF, size);
        // The layout depends only on the size given here and on the painter's colours. No window
        // is involved.
        const HudBackdropLayout l = HudPainter(accent, second, base, true).layout(size);
        QFETCH(QPointF, firstCentre);
        QFETCH(qreal, firstRadius);
        QFETCH(QPointF, secondCentre);
        QFETCH(qreal, secondRadius);
        QCOMPARE(l.glows[0].centre, firstCentre);
        QCOMPARE(l.glows[0].radius, firstRadius);
        QCOMPARE(l.glows[1].centre, secondCentre);
        QCOMPARE(l.glows[1].radius, secondRadius);
        QTEST(l.verticalLines, "xs");
        QTEST(l.horizontalLines, "ys");
        // The first glow is the accent at alpha 0.16, the second is the second colour at 0.12, and
        // the ground runs from base down to 5% accent over base.
        QCOMPARE(l.glows[0].color, hud::alpha(accent, 0.16));
        QCOMPARE(l.glows[1].color, hud::alpha(second, 0.12));
        QCOMPARE(l.top, base);
        QCOMPARE(l.bottom, hud::over(accent, 0.05, base));
    }

    void emptyAreaPaintsNothing()
    {
        // The image is filled green first, so any pixel written by painting an empty area would
        // show at the centre.
        QImage image(10, 10, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::green);
        QPainter p(&image);
        HudPainter(accent, second, base, true).paint(p, QSizeF(0, 0));
        p.end();
        QCOMPARE(image.pixel(5, 5), QColor(Qt::green).rgba());
    }

    // The rows expect a border alpha of 0.38 when dark and 0.30 when light. Dark panels take
    // neonGlow of the tint (or of the accent when no tint is given), and light panels take a
    // single soft shadow.
    void hudPanel_data()
    {
        QTest::addColumn<QColor>("tint");
        QTest::addColumn<qreal>("glow");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QColor>("border");
        QTest::addColumn<QList<BoxShadow>>("shadows");

        QTest::newRow("dark, no tint: accent")
            << QColor() << 0.35 << true << hud::alpha(accent, 0.38) << hud::neonGlow(accent, 0.35);
        QTest::newRow("dark, violet tint")
            << second << 0.15 << true << hud::alpha(second, 0.38) << hud::neonGlow(second, 0.15);
        // At glow 0 both shadows keep blur 0 and spreads of −2 and −4, with alpha 0. The rgbF
        // channels are the accent's channels over 255, for example 0xFB / 255 ≈ 0.984.
        QTest::newRow("dark, glow 0: transparent")
            << QColor() << 0.0 << true << hud::alpha(accent, 0.38)
            << QList<BoxShadow> {{QColor::fromRgbF(0.984, 0.443, 0.522, 0), 0, -2},
                                 {QColor::fromRgbF(0.984, 0.443, 0.522, 0), 0, -4}};
        QTest::newRow("light: one soft shadow") << QColor() << 0.5 << false << hud::alpha(accent, 0.30)
                                                << QList<BoxShadow> {{hud::alpha(accent, 0.10), 14, 0}};
    }
    void hudPanel()
    {
        QFETCH(QColor, tint);
        QFETCH(qreal, glow);
        QFETCH(bool, dark);
        QFETCH(QList<BoxShadow>, shadows);
        // The radius 16 passed here is checked to come back unchanged in d.radius.
        const BoxDecoration d = hud::hudPanel(glow, tint, 16, dark, accent, surface);
        QTEST(d.border, "border");
        QCOMPARE(d.radius, 16.0);
        QCOMPARE(d.borderWidth, 1.0);
        QCOMPARE(d.direction, BoxDecoration::Direction::Diagonal);
        QCOMPARE(d.shadows.size(), shadows.size());
        // Alpha, blur and spread are checked for every shadow. The exact rgb is checked only for
        // visible shadows, because an invisible one draws nothing.
        for (qsizetype i = 0; i < shadows.size(); ++i) {
            QCOMPARE(d.shadows[i].color.alpha(), shadows[i].color.alpha());
            if (shadows[i].color.alpha() > 0)
                QCOMPARE(d.shadows[i].color.rgb(), shadows[i].color.rgb());
            QCOMPARE(d.shadows[i].blur, shadows[i].blur);
            QCOMPARE(d.shadows[i].spread, shadows[i].spread);
        }
        // An invalid QColor stands for "no tint" and falls back to the accent. The fill then
        // starts at 10% (dark) or 6% (light) of that colour over the surface.
        const QColor t = tint.isValid() ? tint : accent;
        QCOMPARE(d.fillStart, hud::over(t, dark ? 0.10 : 0.06, surface));
        QCOMPARE(d.fillEnd, dark ? hud::alpha(surface, 0.92) : surface);
    }

    void neonGlowAndGlowText()
    {
        // At glow 0.5 the two layers have alphas 0.14 and 0.06, blurs 9 and 18, and spreads −2 and
        // −4, all in the accent's own rgb.
        const QList<BoxShadow> glow = hud::neonGlow(accent, 0.5);
        QCOMPARE(glow.size(), 2);
        QVERIFY(near(glow[0].color.alphaF(), 0.14));
        QCOMPARE(glow[0].blur, 9.0);
        QCOMPARE(glow[0].spread, -2.0);
        QVERIFY(near(glow[1].color.alphaF(), 0.06));
        QCOMPARE(glow[1].blur, 18.0);
        QCOMPARE(glow[1].spread, -4.0);
        QCOMPARE(glow[1].color.rgb(), accent.rgb());

        // The heading style is fixed apart from colour and size: weight 800, spacing 0.3, and a
        // 12-pixel shadow of the colour at alpha 0.55.
        const TextGlow text = hud::glowText(second, 26);
        QCOMPARE(text.weight, 800);
        QCOMPARE(text.letterSpacing, 0.3);
        QCOMPARE(text.size, 26.0);
        QCOMPARE(text.shadowBlur, 12.0);
        QVERIFY(near(text.shadowColor.alphaF(), 0.55));
        QCOMPARE(text.shadowColor.rgb(), second.rgb());
    }

    void over()
    {
        // 10% of white over black, and opaque results whatever the alpha of top.
        QVERIFY(near(hud::over(Qt::white, 0.1, Qt::black).redF(), 0.1));
        // hud::over gives an opaque result even when the colour on top is half transparent.
        QCOMPARE(hud::over(hud::alpha(Qt::white, 0.5), 1.0, Qt::black).alpha(), 255);
    }

    // The minimum column width passed is 300. The rows bracket the changes between one, two and
    // three columns, and show that width 0 still gives one column and 2000 is held at three.
    void colsColumnCount_data()
    {
        QTest::addColumn<qreal>("width");
        QTest::addColumn<int>("columns");
        QTest::newRow("250") << 250.0 << 1;
        QTest::newRow("599") << 599.0 << 1;
        QTest::newRow("620") << 620.0 << 2;
        QTest::newRow("968") << 968.0 << 3;
        QTest::newRow("2000 capped") << 2000.0 << 3;
        QTest::newRow("0") << 0.0 << 1;
    }
    void colsColumnCount()
    {
        QFETCH(qreal, width);
        QTEST(Cols::columnCount(width, 300), "columns");
    }

    // With width 968 and gap 14, each cell is (968 − 2 × 14) / 3 ≈ 313.33 wide and the second
    // starts at 313.33 + 14. The first row's height is its tallest child, 80, so the fourth cell
    // starts at y = 80 + 14 = 94 and the total height is 94 + 40 = 134.
    void colsArrangement()
    {
        // Four children in three columns: the second row holds one child.
        const ColsArrangement a = Cols::arrange(968, 300, 14, {50, 80, 60, 40});
        QCOMPARE(a.columns, 3);
        QCOMPARE(a.cells.size(), 4);
        QCOMPARE(a.cells[0], QRectF(0, 0, 313.33333333333331, 50));
        QCOMPARE(a.cells[1].x(), 327.33333333333331);
        QCOMPARE(a.cells[2].right(), 968.0);
        QCOMPARE(a.cells[3], QRectF(0, 94, 313.33333333333331, 40));
        QCOMPARE(a.height, 134.0);

        // One column: a plain column with the gap between children.
        const ColsArrangement one = Cols::arrange(250, 300, 14, {50, 80});
        QCOMPARE(one.cells[0], QRectF(0, 0, 250, 50));
        QCOMPARE(one.cells[1], QRectF(0, 64, 250, 80));
        QCOMPARE(one.height, 144.0);

        // No children gives height 0, with no trailing gap.
        QCOMPARE(Cols::arrange(620, 300, 14, {}).height, 0.0);
    }

    void colsItemLaysOutChildren()
    {
        // c0 and the three Repeater delegates, r0 to r2 with heights 40, 60 and 80, are the four
        // laid-out children. The Repeater item itself takes no cell, as the positions checked
        // below show.
        auto view = show(R"(
            Item {
                Cols {
                    objectName: "cols"
                    width: 968
                    Rectangle { objectName: "c0"; implicitHeight: 50 }
                    Repeater {
                        model: 3
                        Rectangle { required property int index; objectName: "r" + index; implicitHeight: 40 + 20 * index }
                    }
                }
            })",
                         {1000, 400});
        QVERIFY(view);
        auto *cols = find<Cols>(*view, u"cols"_s);
        QVERIFY(cols);
        // QTRY is used because the layout may settle only after the scene is polished.
        QTRY_COMPARE(cols->columns(), 3);
        auto *last = find(*view, u"r2"_s);
        QVERIFY(last);
        // Row one: c0, r0, r1; row two: r2 alone at the start, two empty cells.
        QTRY_COMPARE(last->position(), QPointF(0, 60 + 14));
        // Every cell shares the width left after the two 14-pixel gaps.
        QCOMPARE(last->width(), (968 - 28) / 3.0);
        // r1 is in the third column, two cell widths plus two gaps from the left.
        QCOMPARE(find(*view, u"r1"_s)->x(), 2 * ((968 - 28) / 3.0 + 14));
        // The first row is 60 high (r1), and the second row, holding r2 at 80, starts at 74.
        QCOMPARE(cols->implicitHeight(), 74 + 80.0);

        // Narrower: two columns; a child growing pushes the next row down.
        cols->setWidth(620);
        QTRY_COMPARE(cols->columns(), 2);
        QTRY_COMPARE(find(*view, u"r1"_s)->position(), QPointF(0, 50 + 14));
        QCOMPARE(find(*view, u"r0"_s)->width(), 303.0);
        // Setting c0 to 100 makes row one 100 high, so r1 moves to 100 + 14 = 114.
        find(*view, u"c0"_s)->setHeight(100);
        QTRY_COMPARE(find(*view, u"r1"_s)->y(), 114.0);

        // With one column every child stacks: 100 + 14 + 40 + 14 + 60 + 14 = 242 for r2.
        cols->setWidth(250);
        QTRY_COMPARE(cols->columns(), 1);
        QTRY_COMPARE(last->position(), QPointF(0, 100 + 14 + 40 + 14 + 60 + 14));
        QCOMPARE(last->width(), 250.0);
    }

    // A child knows its cell's width when it is complete, and from then on
    // as soon as the grid's width changes: what it builds from that width
    // (wrapped text) is built once, not again at the next frame.
    void colsGiveWidthsAtOnce()
    {
        // widthWhenComplete starts at −1 so that a delegate which never ran onCompleted stands
        // out. 700 gives two columns of (700 − 14) / 2 = 343.
        auto view = show(R"(
            Item {
                Cols {
                    objectName: "cols"
                    width: 700
                    Repeater {
                        model: 2
                        Item {
                            required property int index
                            property real widthWhenComplete: -1
                            objectName: "r" + index
                            Component.onCompleted: widthWhenComplete = width
                        }
                    }
                }
            })",
                         {800, 300});
        QVERIFY(view);
        const qreal two = (700 - 14) / 2.0;
        QCOMPARE(find(*view, u"r0"_s)->property("widthWhenComplete").toReal(), two);
        QCOMPARE(find(*view, u"r1"_s)->property("widthWhenComplete").toReal(), two);
        auto *cols = find<Cols>(*view, u"cols"_s);
        cols->setWidth(1000);
        // A plain QCOMPARE with no QTRY: the new three-column width has to be set before setWidth
        // returns, not at the next polish.
        QCOMPARE(find(*view, u"r1"_s)->width(), (1000 - 28) / 3.0);
    }

    // The width a shrinking label measures its words by is the width a
    // plain Text wrapped between words takes.
    void widestLineMatchesText_data()
    {
        // Each row sets the probe's font, format and width, then compares its contentWidth with
        // TextFit::widestLine.
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("pixelSize");
        QTest::addColumn<qreal>("spacing");
        QTest::addColumn<qreal>("width");
        QTest::addColumn<bool>("styled");
        QTest::newRow("one word wider than the line") << u"Spirituality"_s << 12 << 0.0 << 40.0 << false;
        QTest::newRow("words that wrap") << u"Health needs the most care"_s << 13 << 0.0 << 90.0 << false;
        // The same words measured again, each time with one thing changed.
        QTest::newRow("the same, wider") << u"Health needs the most care"_s << 13 << 0.0 << 200.0 << false;
        QTest::newRow("the same, larger") << u"Health needs the most care"_s << 15 << 0.0 << 200.0 << false;
        QTest::newRow("the same, spaced") << u"Health needs the most care"_s << 15 << 1.5 << 200.0 << false;
        QTest::newRow("letter spacing") << u"COLLECTIVE FAMILY"_s << 11 << 1.1 << 60.0 << false;
        QTest::newRow("line break") << u"Over\nAll"_s << 12 << 0.0 << 200.0 << false;
        QTest::newRow("Tamil") << u"ஆன்மீகம் உறவு"_s << 12 << 0.0 << 30.0 << false;
        // Width 0 leaves no room at all, yet the measure must still agree with what Text reports.
        QTest::newRow("no room") << u"Wealth"_s << 12 << 0.0 << 0.0 << false;
        // A matrix row's label: the group in bold over the pillar.
        QTest::newRow("styled") << u"<b>Numerology</b><br>Relationship"_s << 12 << 0.0 << 70.0 << true;
        QTest::newRow("the same, plain") << u"<b>Numerology</b><br>Relationship"_s << 12 << 0.0 << 70.0 << false;
        QTest::newRow("styled, coloured, wide") << u"<b><font color=\"#e11d48\">Over All</font></b><br>Health"_s << 12
                                                << 0.0 << 200.0 << true;
    }
    void widestLineMatchesText()
    {
        QFETCH(QString, text);
        QFETCH(int, pixelSize);
        QFETCH(qreal, spacing);
        QFETCH(qreal, width);
        QFETCH(bool, styled);
        auto view = show(R"(
            Text {
                objectName: "probe"
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                font.weight: 700
            })");
        QVERIFY(view);
        auto *probe = find(*view, u"probe"_s);
        QFont font = probe->property("font").value<QFont>();
        font.setPixelSize(pixelSize);
        font.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
        // Size and spacing are set on the copy and written back whole, because font is a value
        // property.
        probe->setProperty("font", font);
        if (styled)
            probe->setProperty("textFormat", 4); // Text.StyledText
        probe->setProperty("text", text);
        // The width is set after the text and font, so contentWidth is read for the final
        // wrapping.
        probe->setWidth(width);
        const qreal drawn = probe->property("contentWidth").toReal();
        // The two must agree within half a pixel. The message prints both values for a failing
        // row.
        QVERIFY2(qAbs(TextFit::widestLine(text, styled, font, width) - drawn) < 0.5,
                 qPrintable(u"%1 against %2"_s.arg(TextFit::widestLine(text, styled, font, width)).arg(drawn)));
        // A label's measure: the application's font at its size, weight and spacing.
        QVERIFY(qAbs(TextFit::widestLine(text, styled, pixelSize, 700, spacing, width) - drawn) < 0.5);
    }

    // Titles are shown in capitals unless the script has no case. The title starts 14 pixels in
    // without an icon and 40 with one.
    void sectionCard_data()
    {
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<qreal>("titleX");
        QTest::newRow("no icon: bar, space, title") << ""
                                                    << "family members"
                                                    << "FAMILY MEMBERS" << 14.0;
        QTest::newRow("icon") << "groups"
                              << "Family members (2/10)"
                              << "FAMILY MEMBERS (2/10)" << 40.0;
        QTest::newRow("no case in Devanagari") << ""
                                               << "परिवार के सदस्य"
                                               << "परिवार के सदस्य" << 14.0;
    }
    void sectionCard()
    {
        QFETCH(QString, icon);
        QFETCH(QString, title);
        // Title and icon are pasted into QML string literals as %1 and %2, so a row's strings must
        // not contain a double quote.
        auto view = show(QStringLiteral(R"(
            Item {
                SectionCard {
                    objectName: "card"
                    width: 400
                    title: "%1"
                    icon: "%2"
                    Text { objectName: "child"; text: "content" }
                }
            })")
                             .arg(title, icon)
                             .toUtf8());
        QVERIFY(view);
        auto *bar = find(*view, u"sectionBar"_s);
        auto *titleText = find(*view, u"sectionTitle"_s);
        auto *iconItem = find(*view, u"sectionIcon"_s);
        QVERIFY(bar && titleText && iconItem);
        QTEST(titleText->property("text").toString(), "shown");
        // The icon item exists even with no icon given; only its visibility follows whether the
        // icon is empty.
        QCOMPARE(iconItem->isVisible(), !icon.isEmpty());
        QCOMPARE(bar->size(), QSizeF(4, 18));
        QTEST(titleText->x(), "titleX");

        // The child sits 12 pixels under the header, inside 16/14 padding.
        auto *child = find(*view, u"child"_s);
        auto *card = find(*view, u"card"_s);
        // The child's origin is mapped into card coordinates, so the check holds wherever the card
        // sits in the scene.
        const QPointF at = child->mapToItem(card, QPointF(0, 0));
        const auto *header = find(*view, u"sectionHeader"_s);
        // The card has left padding 16 and top padding 14, then the header, then a 12-pixel gap.
        QCOMPARE(at, QPointF(16, 14 + header->height() + 12));
        // The card's height ends 16 pixels below its last child.
        QCOMPARE(card->height(), at.y() + child->height() + 16);
    }

    // The same decoration and pixel ratio give the same key and the same QImage cacheKey, so one
    // image serves a 300 × 120 box and a 931 × 517 box alike.
    void shadowsOfAnySizeShareOneImage()
    {
        const BoxDecoration card = hud::hudPanel(0.35, QColor(), 16, true, accent, surface);
        const ShadowSlices small = ShadowSlices::forBox(QSizeF(300, 120), card, 1);
        const ShadowSlices large = ShadowSlices::forBox(QSizeF(931, 517), card, 1);
        QVERIFY(small.sliced());
        QCOMPARE(large.key, small.key);
        QCOMPARE(large.image.cacheKey(), small.image.cacheKey());
        // The image holds two corners and a pixel between them, whatever the box.
        const qreal side = 2 * (small.margin + small.corner) + 1;
        QCOMPARE(small.image.size(), QSize(side, side));

        // Another style, pixel ratio or a box too small to cut each get their own.
        const BoxDecoration tile = hud::hudPanel(0.15, second, 12, true, accent, surface);
        QVERIFY(ShadowSlices::forBox(QSizeF(300, 120), tile, 1).key != small.key);
        QVERIFY(ShadowSlices::forBox(QSizeF(300, 120), card, 2).key != small.key);
        // A 4 × 18 box is too small to cut, so its image is the whole box plus the margin on each
        // side. Its key also depends on size, which is why 5 × 18 differs.
        const ShadowSlices bar = ShadowSlices::forBox(QSizeF(4, 18), card, 1);
        QVERIFY(!bar.sliced());
        QCOMPARE(bar.image.size(), QSize(4 + 2 * bar.margin, 18 + 2 * bar.margin));
        QVERIFY(ShadowSlices::forBox(QSizeF(5, 18), card, 1).key != bar.key);

        // No visible shadow, nothing to draw.
        QVERIFY(ShadowSlices::forBox(QSizeF(300, 120), hud::hudPanel(0, QColor(), 16, true, accent, surface), 1)
                    .isNull());
    }

    // The shadows the scene graph draws from the shared pieces match the
    // shadows made in full for that box size.
    void shadowPiecesMatchFullShadow_data()
    {
        // The rows cover whole cards, odd sizes, the smallest box that is cut, other styles, light
        // mode, and a box too small to be cut.
        QTest::addColumn<QSizeF>("size");
        QTest::addColumn<BoxDecoration>("decoration");
        const BoxDecoration card = hud::hudPanel(0.35, QColor(), 16, true, accent, surface);
        QTest::newRow("section card") << QSizeF(612, 233) << card;
        QTest::newRow("odd size card") << QSizeF(301, 157) << card;
        QTest::newRow("just large enough to cut")
            << QSizeF(2 * ShadowSlices::cornerSize(card) + 1, 2 * ShadowSlices::cornerSize(card) + 1) << card;
        QTest::newRow("member tile") << QSizeF(280, 96)
                                     << hud::hudPanel(0.15, second, 12, true, accent, surface);
        QTest::newRow("strong glow") << QSizeF(420, 200) << hud::hudPanel(0.5, QColor(), 16, true, accent, surface);
        QTest::newRow("light") << QSizeF(350, 140) << hud::hudPanel(0.5, QColor(), 16, false, accent, surface);
        QTest::newRow("small box, not cut") << QSizeF(40, 30) << card;
    }
    void shadowPiecesMatchFullShadow()
    {
        QFETCH(QSizeF, size);
        QFETCH(BoxDecoration, decoration);
        // m is how far the shadow reaches past the box. Placing the box at at + (m, m) lines it up
        // with the full render drawn at at.
        const qreal m = ShadowSlices::overflow(decoration);
        const QPoint at(40, 30);
        QQuickWindow window;
        window.setColor(Qt::black);
        window.resize(int(size.width() + 2 * m) + 80, int(size.height() + 2 * m) + 60);
        BoxShadowItem shadow(window.contentItem());
        shadow.show(QRectF(at + QPointF(m, m), size), decoration);
        window.show();
        // Converted to RGB32 so that both images are compared as opaque colour over black.
        const QImage drawn = window.grabWindow().convertToFormat(QImage::Format_RGB32);

        QImage expected(drawn.size(), QImage::Format_RGB32);
        expected.fill(Qt::black);
        {
            QPainter p(&expected);
            p.drawImage(at, ShadowSlices::render(size, decoration, 1));
        }
        const auto [worst, where] = largestDifference(drawn, expected);
        // Each channel may differ by up to 3 levels, for blending differences between the scene
        // graph and QPainter.
        QVERIFY2(worst <= 3, qPrintable(u"channel off by %1 at %2,%3"_s.arg(worst).arg(where.x()).arg(where.y())));
        // The shadow is really there, under the middle of the box.
        const QPoint centre = at + QPoint(int(m + size.width() / 2), int(m + size.height() / 2));
        QVERIFY(brightness(drawn.pixel(centre)) > 0);
    }

    // Zoomed in, a shadow is still a smooth falloff rather than steps of
    // enlarged pixels, though nothing tells the shadow of the zoom.
    void zoomedShadowsStaySmooth()
    {
        // A dark shadow over white, for a falloff of many levels.
        BoxDecoration card;
        // A black shadow with blur 24 over white gives a long falloff with many grey levels to
        // compare.
        card.radius = 12;
        card.shadows = {BoxShadow{Qt::black, 24, 0}};
        const qreal m = ShadowSlices::overflow(card);
        const QSizeF size(120, 80);
        const qreal zoom = 3;
        QQuickWindow window;
        window.setColor(Qt::white);
        // The window holds the zoomed box and its margin with 20 pixels to spare.
        window.resize(int((size.width() + 2 * m) * zoom) + 20, int((size.height() + 2 * m) * zoom) + 20);
        QQuickItem zoomed(window.contentItem());
        // The origin is at the top left so that scaling grows right and down from (0, 0), and the
        // falloff is at zoom × its unzoomed x.
        zoomed.setTransformOrigin(QQuickItem::TopLeft);
        BoxShadowItem shadow(&zoomed);
        shadow.show(QRectF(QPointF(m, m), size), card);
        window.show();
        // Unzoomed first, as a page is before the zoom changes.
        window.grabWindow();
        zoomed.setScale(zoom);
        const QImage drawn = window.grabWindow().convertToFormat(QImage::Format_RGB32);

        // Across the falloff left of the box, half way down: each
        // enlarged pixel blends into the next.
        const int y = int((m + size.height() / 2) * zoom);
        int steps = 0;
        int flats = 0;
        // Walks from a quarter of the margin to the box's edge, counting equal and differing
        // neighbours. Plain stretching at zoom 3 would give two equal pairs for each change, so
        // about twice as many flats as steps.
        for (int x = int(m * zoom * 0.25); x < int(m * zoom) - 1; ++x) {
            const int a = brightness(drawn.pixel(x, y));
            const int b = brightness(drawn.pixel(x + 1, y));
            (a == b ? flats : steps) += 1;
        }
        QVERIFY2(steps > 0, "the falloff is drawn");
        // Flats must stay under half the steps, far below the roughly two to one that stretching
        // would give.
        QVERIFY2(flats * 2 < steps, qPrintable(u"%1 flat of %2 pixels"_s.arg(flats).arg(flats + steps)));
    }

    // Boxes made in the background and then grown over several frames (as
    // the long page's sections are) keep their shadows around them: nothing
    // of them may show up anywhere else in the window.
    void shadowsStayWithBoxesMadeInTheBackground()
    {
        // The Loader builds the three panels asynchronously. Their heights follow grown, and they
        // are spaced 30 apart starting at x 300, y 260.
        auto view = show(R"(
            Rectangle {
                color: "#303030"
                property real grown: 0
                Loader {
                    objectName: "loader"
                    x: 300; y: 260; width: 320
                    asynchronous: true
                    sourceComponent: Column {
                        spacing: 30
                        Repeater {
                            model: 3
                            HudPanel {
                                width: 320
                                height: 60 + grown
                                glow: 0.5
                            }
                        }
                    }
                }
            })",
                         {700, 900});
        QVERIFY(view);
        auto *root = view->rootObject();
        auto *loader = find(*view, u"loader"_s);
        QTRY_COMPARE(loader->property("status").toInt(), 1); // Loader.Ready
        // Six frames with grown at 20, 40, up to 120. Each grab renders that size, so every
        // passing size has its own shadow frame.
        for (int step = 1; step <= 6; ++step) {
            root->setProperty("grown", step * 20.0);
            view->grabWindow();
        }
        const QImage drawn = view->grabWindow();
        // The shadows reach a few dozen pixels beyond the boxes; the window's
        // top-left part is far from all of them.
        const QRgb background = qRgb(0x30, 0x30, 0x30);
        const auto off = [&](QPoint at) {
            const QRgb c = drawn.pixel(at);
            return std::max({qAbs(qRed(c) - qRed(background)), qAbs(qGreen(c) - qGreen(background)),
                             qAbs(qBlue(c) - qBlue(background))});
        };
        int worst = 0;
        QPoint where;
        // Only the 230 × 200 corner is scanned. The boxes start at x 300, y 260, so their shadows
        // reaching a few dozen pixels do not come near it.
        for (int y = 0; y < 200; ++y) {
            for (int x = 0; x < 230; ++x) {
                if (off(QPoint(x, y)) > worst) {
                    worst = off(QPoint(x, y));
                    where = QPoint(x, y);
                }
            }
        }
        QVERIFY2(worst == 0, qPrintable(u"stray shadow at %1,%2"_s.arg(where.x()).arg(where.y())));
        // The shadows themselves are drawn beside the boxes.
        QVERIFY(off(QPoint(300 + 160, 860 + 4)) > 0);
    }

    void backdropRemakesImagesOnlyForNewColours()
    {
        QQuickWindow window;
        window.resize(200, 150);
        // imagesMade counts the images this backdrop has built, which lets the test see rebuilds
        // without comparing pixels.
        auto backdrop = std::make_unique<HudBackdrop>();
        backdrop->setParentItem(window.contentItem());
        backdrop->setSize(QSizeF(200, 150));
        window.show();
        window.grabWindow();
        QCOMPARE(backdrop->imagesMade(), 1);

        // Setting the accent to itself and dark to true must not count as a change of colour.
        backdrop->setAccent(backdrop->accent());
        backdrop->setDark(true);
        window.grabWindow();
        QCOMPARE(backdrop->imagesMade(), 1);

        // A new second colour is a real change, so exactly one more set of images is made.
        backdrop->setSecond(Qt::cyan);
        window.grabWindow();
        QCOMPARE(backdrop->imagesMade(), 2);

        // A new size only moves and stretches what is there.
        backdrop->setSize(QSizeF(200, 100));
        window.grabWindow();
        QCOMPARE(backdrop->imagesMade(), 2);
    }

    // The grid's vertical lines are drawn in pieces short enough for the
    // raster engine to fill at once; the pieces of a line meet exactly, so
    // the line is whole and no pixel of it is filled twice, at any pixel
    // ratio. The horizontal lines stay whole.
    void backdropGridInPieces_data()
    {
        QTest::addColumn<qreal>("dpr");
        QTest::addColumn<QSizeF>("size");
        QTest::newRow("1") << 1.0 << QSizeF(1280, 720);
        QTest::newRow("1.25") << 1.25 << QSizeF(1280, 720);
        QTest::newRow("1.5, odd height") << 1.5 << QSizeF(1366, 767);
        QTest::newRow("2") << 2.0 << QSizeF(1280, 720);
        QTest::newRow("3, short") << 3.0 << QSizeF(800, 90);
    }
    void backdropGridInPieces()
    {
        QFETCH(qreal, dpr);
        QFETCH(QSizeF, size);
        // Every data row is large enough to have lines both ways. The check guards against a pass
        // with nothing to check.
        const HudBackdropLayout layout = HudPainter(accent, second, base, true).layout(size);
        QVERIFY(!layout.verticalLines.isEmpty() && !layout.horizontalLines.isEmpty());
        const QList<QRectF> rects = HudBackdrop::gridRects(layout, size, dpr);
        QMap<qreal, QList<QRectF>> columns;
        int rows = 0;
        for (const QRectF &r : rects) {
            // A full-width rect one pixel high is a horizontal line. Anything else must be a
            // one-pixel-wide piece of a vertical line.
            if (r.height() == 1 && r.width() == size.width()) {
                ++rows;
                continue;
            }
            QCOMPARE(r.width(), 1.0);
            // Rounded to device pixels as the raster engine rounds a fill's edges.
            const int deviceRows = qRound((r.y() + r.height()) * dpr) - qRound(r.y() * dpr);
            QVERIFY2(deviceRows > 0 && deviceRows < 96, qPrintable(u"%1 rows"_s.arg(deviceRows)));
            // QMap keeps the x values sorted, so keys() can be compared in order with
            // layout.verticalLines.
            columns[r.x()].append(r);
        }
        QCOMPARE(rows, layout.horizontalLines.size());
        QCOMPARE(columns.keys(), layout.verticalLines);
        // Within each line the pieces must run from 0, each starting where the last ended, and
        // finish exactly at the area's height, with no gap and no overlap.
        for (const QList<QRectF> &pieces : std::as_const(columns)) {
            qreal reached = 0;
            for (const QRectF &piece : pieces) {
                QCOMPARE(piece.y(), reached);
                reached = piece.y() + piece.height();
            }
            QCOMPARE(reached, size.height());
        }
    }

    // The scene graph's backdrop looks like the painter's picture of it, at
    // sizes where the grid count and the glows' places differ.
    void backdropMatchesPainter_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("wide window") << QSize(1280, 720);
        QTest::newRow("narrow window") << QSize(800, 720);
        QTest::newRow("after shrinking") << QSize(300, 200);
    }
    void backdropMatchesPainter()
    {
        QFETCH(QSize, size);
        QQuickWindow window;
        // Every row first draws at 1280 × 720 and then resizes, so the smaller rows check a
        // backdrop that was first made larger.
        window.resize(1280, 720);
        auto backdrop = std::make_unique<HudBackdrop>();
        backdrop->setParentItem(window.contentItem());
        backdrop->setSize(QSizeF(1280, 720));
        backdrop->setAccent(accent);
        backdrop->setSecond(second);
        backdrop->setBase(base);
        window.show();
        window.grabWindow();
        window.resize(size);
        backdrop->setSize(QSizeF(size));
        const QImage drawn = window.grabWindow().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(drawn.size(), size);

        QImage expected(size, QImage::Format_RGB32);
        {
            QPainter p(&expected);
            HudPainter(accent, second, base, true).paint(p, QSizeF(size));
        }
        const auto [worst, where] = largestDifference(drawn, expected);
        // Channels may differ by up to 4 levels between the scene graph and QPainter.
        QVERIFY2(worst <= 4, qPrintable(u"channel off by %1 at %2,%3"_s.arg(worst).arg(where.x()).arg(where.y())));
    }

    // A panel painted at one size and then resized shows its border at the
    // new edges only: the painted canvas follows the box.
    void panelRepaintsWhenResized_data()
    {
        QTest::addColumn<QSize>("from");
        QTest::addColumn<QSize>("to");
        QTest::newRow("grows") << QSize(200, 100) << QSize(320, 180);
        QTest::newRow("shrinks") << QSize(320, 180) << QSize(200, 100);
        QTest::newRow("grows in height only") << QSize(240, 90) << QSize(240, 200);
    }
    void panelRepaintsWhenResized()
    {
        QFETCH(QSize, from);
        QFETCH(QSize, to);
        // Glow 0 gives the panel no shadow, so only its border lightens the edge pixels.
        auto view = show(R"(
            Item {
                HudBackground {}
                HudPanel { objectName: "panel"; x: 100; y: 100; glow: 0 }
            })",
                         {600, 400});
        QVERIFY(view);
        auto *panel = find(*view, u"panel"_s);
        panel->setSize(QSizeF(from));
        view->grabWindow();
        panel->setSize(QSizeF(to));
        const QImage image = view->grabWindow();

        // Edges as (pixel on the edge, pixel a few pixels inside the box).
        const int midX = 100 + qMin(from.width(), to.width()) / 2;
        const int midY = 100 + qMin(from.height(), to.height()) / 2;
        const auto edgeShows = [&](QPoint edge, QPoint inside) {
            // An edge counts as shown when it is more than 20 brighter than the pixel 4 inside it.
            return brightness(image.pixel(edge)) > brightness(image.pixel(inside)) + 20;
        };
        QVERIFY2(edgeShows({midX, 100 + to.height() - 1}, {midX, 100 + to.height() - 5}), "new bottom edge");
        QVERIFY2(edgeShows({100 + to.width() - 1, midY}, {100 + to.width() - 5, midY}), "new right edge");
        // An old edge is looked for only when the box grew, because after shrinking the old edge
        // lies outside the box.
        if (to.height() > from.height())
            QVERIFY2(!edgeShows({midX, 100 + from.height() - 1}, {midX, 100 + from.height() - 5}),
                     "old bottom edge left behind");
        if (to.width() > from.width())
            QVERIFY2(!edgeShows({100 + from.width() - 1, midY}, {100 + from.width() - 5, midY}),
                     "old right edge left behind");
    }

    // The picture written row by row matches the painter's, rounded ends,
    // straight sides, border and gradient alike.
    void boxPictureMatchesPainter_data()
    {
        QTest::addColumn<QSizeF>("size");
        QTest::addColumn<BoxDecoration>("decoration");
        QTest::addColumn<qreal>("dpr");
        const BoxDecoration card = hud::hudPanel(0.35, second, 14, true, accent, surface);
        // Fractional sizes and ratios make the edges cover partial pixels, which is where
        // row-by-row writing and antialiased painting differ most.
        QTest::newRow("member card") << QSizeF(317.333333, 546) << card << 1.0;
        QTest::newRow("tall section") << QSizeF(980, 1488.45) << hud::hudPanel(0.35, QColor(), 18, true, accent, surface)
                                      << 1.0;
        QTest::newRow("member card at 2x") << QSizeF(317.333333, 201) << card << 2.0;
        QTest::newRow("at 1.25x") << QSizeF(300.5, 120.25) << card << 1.25;
        QTest::newRow("light") << QSizeF(350, 140) << hud::hudPanel(0.5, QColor(), 16, false, accent, surface) << 1.0;
        // A hand-made decoration with a semi-transparent end colour, a border of alpha 90, and no
        // shadows.
        BoxDecoration bar;
        bar.radius = 4;
        bar.fillStart = QColor(0x65, 0x10, 0x2e);
        bar.fillEnd = QColor(0x43, 0x18, 0x83, 200);
        bar.border = QColor(255, 255, 255, 90);
        bar.borderWidth = 2;
        QTest::newRow("vertical, thick border") << QSizeF(980, 124) << bar << 1.0;
        bar.borderWidth = 0;
        QTest::newRow("vertical, no border") << QSizeF(200.7, 90) << bar << 1.0;
        QTest::newRow("round, painted whole") << QSizeF(92, 92) << hud::hudPanel(0.3, QColor(), 46, true, accent, surface)
                                              << 1.0;
        QTest::newRow("tiny") << QSizeF(4, 18) << card << 1.0;
    }
    void boxPictureMatchesPainter()
    {
        QFETCH(QSizeF, size);
        QFETCH(BoxDecoration, decoration);
        QFETCH(qreal, dpr);
        // A 1-pixel gutter is kept round the box. For example, 317.333 at 2x gives qRound(319.333)
        // × 2 = 638 pixels across.
        const QSize pixels = QSize(qRound(size.width() + 2), qRound(size.height() + 2)) * dpr;
        const QRectF box(QPointF(1, 1), size);
        const QImage written = BoxPainter::picture(pixels, box, decoration, dpr);

        QImage expected(pixels, QImage::Format_ARGB32_Premultiplied);
        expected.fill(Qt::transparent);
        {
            QPainter p(&expected);
            // The painter works in logical units scaled by dpr, as the picture is asked to with
            // the same box and ratio.
            p.setRenderHints(QPainter::Antialiasing);
            p.scale(dpr, dpr);
            BoxPainter::paint(p, box, decoration);
        }
        int worst = 0;
        QPoint where;
        for (int y = 0; y < pixels.height(); ++y) {
            for (int x = 0; x < pixels.width(); ++x) {
                const QRgb a = written.pixel(x, y), b = expected.pixel(x, y);
                // Alpha is compared here too, unlike largestDifference, since both pictures are
                // premultiplied over transparency.
                const int d = std::max({qAbs(qAlpha(a) - qAlpha(b)), qAbs(qRed(a) - qRed(b)),
                                        qAbs(qGreen(a) - qGreen(b)), qAbs(qBlue(a) - qBlue(b))});
                if (d > worst) {
                    worst = d;
                    where = QPoint(x, y);
                }
            }
        }
        // Up to 2 levels are allowed per channel. The message prints both pixels in hex at the
        // worst point.
        QVERIFY2(worst <= 2, qPrintable(u"channel off by %1 at %2,%3 (%4 against %5)"_s.arg(worst)
                                            .arg(where.x())
                                            .arg(where.y())
                                            .arg(QString::number(written.pixel(where), 16),
                                                 QString::number(expected.pixel(where), 16))));
    }

    // A page made again finds the pictures of its boxes and glowing texts
    // instead of painting them again, and looks the same; two alike share
    // one picture; one of another size, other words or another colour is
    // painted.
    void madeAgainFindsItsPictures_data()
    {
        QTest::addColumn<QByteArray>("scene");
        QTest::addColumn<bool>("texts");
        QTest::addColumn<QByteArray>("change");
        QTest::addColumn<QVariant>("to");
        // For boxes the change is a new width; for headings it is new words. Each is followed by a
        // new colour.
        QTest::newRow("boxes") << QByteArray(kTwoBoxesAndOther) << false << QByteArray("width") << QVariant(181.0);
        QTest::newRow("glowing texts") << QByteArray(kTwoHeadingsAndOther) << true << QByteArray("text")
                                       << QVariant(u"नमस्ते 8.5"_s);
    }
    void madeAgainFindsItsPictures()
    {
        QFETCH(QByteArray, scene);
        QFETCH(bool, texts);
        QFETCH(QByteArray, change);
        QFETCH(QVariant, to);
        // The counters keep running across tests, so the test measures differences from before and
        // never absolute counts.
        const auto painted = [texts] { return texts ? GlowText::picturesPainted() : DecoratedItem::picturesPainted(); };
        const int before = painted();
        auto view = show(scene);
        QVERIFY(view);
        const QImage first = view->grabWindow();
        const int made = painted();
        // Three items but two pictures: the two alike share one.
        QCOMPARE(made - before, 2);
        // The view is destroyed, but the kept pictures must outlive it to be found by the next
        // one.
        view.reset();

        view = show(scene);
        QVERIFY(view);
        const QImage again = view->grabWindow();
        // The same scene made again paints nothing new.
        QCOMPARE(painted(), made);
        const auto [worst, where] = largestDifference(first, again);
        // Found pictures must give an exactly identical window.
        QVERIFY2(worst == 0, qPrintable(u"off by %1 at %2,%3"_s.arg(worst).arg(where.x()).arg(where.y())));

        auto *other = find(*view, u"other"_s);
        other->setProperty(change.constData(), to);
        view->grabWindow();
        QCOMPARE(painted(), made + 1);
        // HudPanel takes a tint and GlowText a color, and either way one more picture is painted.
        other->setProperty(texts ? "color" : "tint", QColor(u"#2277ff"_s));
        view->grabWindow();
        QCOMPARE(painted(), made + 2);
    }

    // A box that grows over several frames, as a section does while its page
    // is made, leaves only its last picture behind: its passing sizes, far
    // over the budget together, do not push out the pictures of a page put
    // away, which are found again when it is made again.
    void growingBoxKeepsOnlyItsLastPicture()
    {
        // A page that is put away, then found again at the end. Its picture must survive the
        // growth in between.
        const QByteArray other = "Item { HudPanel { width: 211; height: 97; glow: 0.3; tint: '#5511cc' } }";
        const auto growing = [](int height) {
            return "Item { HudPanel { objectName: 'box'; width: 1000; tint: '#11cc55'; height: "
                   + QByteArray::number(height) + " } }";
        };
        auto view = show(other);
        QVERIFY(view);
        view->grabWindow();
        view = show(growing(100));
        QVERIFY(view);
        auto *box = find(*view, u"box"_s);
        qsizetype passed = 0;
        // Ten heights from 300 to 3000. passed sums (1000 + 2) × (height + 2) × 4 bytes, which
        // comes to about 66 million.
        for (int height = 300; height <= 3000; height += 300) {
            box->setHeight(height);
            view->grabWindow();
            passed += qsizetype(1002) * (height + 2) * 4;
        }
        // This ensures the sizes together really exceed the budget, or the test would prove
        // nothing.
        QVERIFY(passed > KeptPicture::budget);
        const int painted = DecoratedItem::picturesPainted();

        // Both the old page and the last size of the growing box must be found again, with nothing
        // painted.
        view = show(other);
        QVERIFY(view);
        view->grabWindow();
        view = show(growing(3000));
        QVERIFY(view);
        view->grabWindow();
        QCOMPARE(DecoratedItem::picturesPainted(), painted);
    }

    // A box that is not shown is not painted, however often it changes
    // meanwhile; once shown it is painted at the size it has then, and
    // looks as a box shown from the start.
    void hiddenBoxIsPaintedOnceShown()
    {
        // The panel sits inside a holder whose visibility is chosen, so hiding is inherited rather
        // than set on the box itself.
        const auto scene = [](bool shown) {
            return "Item { HudBackground {} Item { objectName: 'holder'; visible: " + QByteArray(shown ? "true" : "false")
                   + "; HudPanel { objectName: 'box'; x: 30; y: 30; width: 307; height: 40; glow: 0.3;"
                     " tint: '#77cc11' } } }";
        };
        auto view = show(scene(false));
        QVERIFY(view);
        view->grabWindow();
        auto *box = find(*view, u"box"_s);
        const int painted = DecoratedItem::picturesPainted();
        // Five heights from 60 to 140 while hidden, each followed by a frame.
        for (int height = 60; height <= 140; height += 20) {
            box->setHeight(height);
            view->grabWindow();
        }
        QCOMPARE(DecoratedItem::picturesPainted(), painted);
        find(*view, u"holder"_s)->setVisible(true);
        const QImage shown = view->grabWindow();
        // Showing it paints exactly one picture, at its height of 140.
        QCOMPARE(DecoratedItem::picturesPainted(), painted + 1);

        // A box shown from the start and set to 140 must look identical to the one shown late.
        auto reference = show(scene(true));
        QVERIFY(reference);
        find(*reference, u"box"_s)->setHeight(140);
        const auto [worst, where] = largestDifference(reference->grabWindow(), shown);
        QVERIFY2(worst == 0, qPrintable(u"off by %1 at %2,%3"_s.arg(worst).arg(where.x()).arg(where.y())));
    }

    void renderedLook()
    {
        auto view = show(R"(
            Item {
                HudBackground {}
                HudPanel {
                    objectName: "panel"
                    x: 200; y: 200; width: 300; height: 160
                    glow: 0.5
                }
                GlowText {
                    objectName: "heading"
                    x: 560; y: 250
                    text: "नमस्ते 42"
                    pixelSize: 26
                    color: "#A78BFA"
                }
            })",
                         {1000, 700});
        QVERIFY(view);
        const QImage glowing = view->grabWindow();
        QCOMPARE(glowing.size(), QSize(1000, 700));

        // The accent glow near the top-left corner; plain background far from both glows.
        const QRgb nearGlow = glowing.pixel(82, 20);
        const QRgb between = glowing.pixel(520, 110);
        QVERIFY2(redness(nearGlow) > redness(between) + 10, "the accent glow tints its centre");
        // A grid line is lighter than the pixel beside it.
        QVERIFY(brightness(glowing.pixel(36 * 15, 100)) > brightness(glowing.pixel(36 * 15 + 1, 100)));
        QVERIFY(brightness(glowing.pixel(530, 36 * 3)) > brightness(glowing.pixel(530, 36 * 3 + 1)));
        // The panel's border is drawn in the tint.
        QVERIFY(redness(glowing.pixel(350, 200)) > redness(glowing.pixel(350, 205)));

        // Without glow the area just outside the panel and above the heading is darker.
        auto *panel = find(*view, u"panel"_s);
        auto *heading = find(*view, u"heading"_s);
        QVERIFY(heading->implicitWidth() > 60);
        panel->setProperty("glow", 0.0);
        // A transparent glowColor turns off the text's glow.
        heading->setProperty("glowColor", QColor(Qt::transparent));
        const QImage plain = view->grabWindow();
        // y 363 is 3 pixels below the panel's bottom at 360.
        QVERIFY2(redness(glowing.pixel(350, 363)) > redness(plain.pixel(350, 363)),
                 "panel glow below its edge");
        // Sums brightness along y 248, 2 pixels above the heading, across its full width.
        const auto strip = [&](const QImage &image) {
            int sum = 0;
            for (int x = 560; x < 560 + heading->width(); ++x)
                sum += brightness(image.pixel(x, 248));
            return sum;
        };
        QVERIFY2(strip(glowing) > strip(plain) + 50, "text glow above the heading");
    }
};

KALVORA_TEST_MAIN(TestWidgets)
#include "test_widgets.moc"
