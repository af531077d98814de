// A heat-map row drawn as one item: what it draws against the squares of
// the squares of HeatCell (the map's look before it was drawn in one piece),
// which column a tap lands on, and a new grid redrawing the same row.

#include "offscreen_scene.h"
#include "quick_items.h"
#include "reading/heatmap_model.h"
#include "screens/forecast/heat_row.h"
#include "test_main.h"
#include "theme/score_colours.h"

#include <QPointer>
#include <QQuickItem>
#include <QQuickView>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Builds a cell that counts as present, with its value, whole part and text all taken from the one
// score. For example, 7 gives value 7, whole 7 and text "7".
ForecastCell cellOf(int score)
{
    ForecastCell cell;
    cell.s.present = true;
    cell.s.value = score;
    cell.s.whole = score;
    cell.s.text = QString::number(score);
    return cell;
}

// Returns one cell per score in the same order. An empty list gives a grid row with no cells.
QList<ForecastCell> cellsOf(const QList<int> &scores)
{
    QList<ForecastCell> cells;
    for (int s : scores)
        cells.append(cellOf(s));
    return cells;
}

// A grid of one member row and the family's row, `columns` wide.
ForecastGrid gridOf(const QList<int> &member, const QList<int> &family, int columns)
{
    // Columns are labelled "1" to `columns`. The count can differ from the number of scores: the
    // tap test puts six scores under eight columns, so squares end before the columns do.
    ForecastGrid grid;
    for (int i = 0; i < columns; ++i)
        grid.columns.append(QString::number(i + 1));
    grid.rows.append({u"Asha"_s, cellsOf(member), {}});
    grid.collectiveCells = cellsOf(family);
    return grid;
}

// The window's clear colour. It is the base that expected fills and number colours are blended
// onto, and the colour that must show past the last square.
const QColor background(0x0E, 0x14, 0x24);

// Blends `top` over `under` by top's alpha and returns an opaque colour; under's own alpha is
// ignored. For example, red 1.0 at alpha 0.5 over red 0.0 gives red 0.5.
QColor over(const QColor &top, const QColor &under)
{
    const qreal a = top.alphaF();
    return QColor::fromRgbF(float(top.redF() * a + under.redF() * (1 - a)),
                            float(top.greenF() * a + under.greenF() * (1 - a)),
                            float(top.blueF() * a + under.blueF() * (1 - a)));
}

// The largest per-channel distance, with alpha left out. For example, (10,20,30) against
// (12,25,29) gives max(2,5,1) = 5.
int channelDifference(QRgb p, QRgb q)
{
    return std::max({qAbs(qRed(p) - qRed(q)), qAbs(qGreen(p) - qGreen(q)), qAbs(qBlue(p) - qBlue(q))});
}

} // namespace

class TestHeatRow : public QObject {
    Q_OBJECT

private:
    // Rebuilt by each scene and dropped in cleanup(), so every test case starts with no window
    // left over.
    std::unique_ptr<QQuickView> m_view;
    // Passed into the scene as its `grid` property. Calling setGrid on it later changes what the
    // live scene shows without building a new scene.
    HeatmapModel m_grid;

    // The map's row `row` at the top left, and the same scores as legend
    // squares in a row below it (`reference`), on the card's colour. Rows
    // are `height` tall.
    QQuickItem *showRow(int row, qreal height)
    {
        // A new view throws away any earlier scene. The HeatRow sits at y 0 and the reference
        // HeatCells sit at y 100, 32 px apart. Pixel (x, y) of the row must therefore match pixel
        // (x, y + 100), and a tap shifted 100 px down lands on the matching legend square. The
        // reference counts as the family row only when `row` is the last index of rowLengths.
        m_view = std::make_unique<QQuickView>();
        m_view->setColor(background);
        QString error;
        QQuickItem *root = testsupport::showScene(*m_view,
                                                  "Item {\n"
                                                  "  id: scene\n"
                                                  "  required property HeatmapModel grid\n"
                                                  "  required property int row\n"
                                                  "  required property real rowHeight\n"
                                                  "  property int referenceTapped: -1\n"
                                                  "  HeatRow {\n"
                                                  "    objectName: \"heatRow\"\n"
                                                  "    grid: scene.grid\n"
                                                  "    row: scene.row\n"
                                                  "    height: scene.rowHeight\n"
                                                  "    font.pixelSize: Theme.type.labelSmall\n"
                                                  "    font.weight: 700\n"
                                                  "  }\n"
                                                  "  Item {\n"
                                                  "    objectName: \"reference\"\n"
                                                  "    y: 100\n"
                                                  "    width: scene.width\n"
                                                  "    height: scene.rowHeight\n"
                                                  "    Repeater {\n"
                                                  "      model: scene.grid.rowLengths[scene.row]\n"
                                                  "      HeatCell {\n"
                                                  "        required property int index\n"
                                                  "        x: index * 32\n"
                                                  "        y: (scene.rowHeight - height) / 2\n"
                                                  "        score: scene.grid.rowLengths.length > 0 ? scene.grid.square(scene.row, index).score : 0\n"
                                                  "        collective: scene.row === scene.grid.rowLengths.length - 1\n"
                                                  "        onTapped: scene.referenceTapped = index\n"
                                                  "      }\n"
                                                  "    }\n"
                                                  "  }\n"
                                                  "}\n",
                                                  QSize(640, 200),
                                                  {{u"grid"_s, QVariant::fromValue(&m_grid)},
                                                   {u"row"_s, row},
                                                   {u"rowHeight"_s, height}},
                                                  &error);
        // On a load failure the error is only logged and null is returned, so each caller checks
        // the result itself.
        if (!root)
            qWarning() << error;
        return root;
    }

    // Looks the row up by objectName and casts it, so the result is null if no item has that name
    // or the item is not a HeatRow.
    HeatRow *heatRow() const { return qobject_cast<HeatRow *>(testsupport::findItem(m_view->rootObject(), u"heatRow"_s)); }

    // Compares the row with the legend squares below it, pixel by pixel,
    // and checks each square's fill away from its number.
    void checkDrawn(const QList<int> &scores, bool collective)
    {
        HeatRow *row = heatRow();
        QVERIFY(row);
        QCOMPARE(row->count(), scores.size());
        QCOMPARE(row->collective(), collective);
        // Wait for the reference squares' colour animation to settle.
        QTest::qWait(300);
        // RGB32 makes every grabbed pixel opaque, so it compares directly with the opaque colours
        // built by over().
        const QImage shot = m_view->grabWindow().convertToFormat(QImage::Format_RGB32);
        const int rowHeight = int(row->height());
        int worst = 0;
        QPoint where;
        // Scans 32 px per square plus 4 px of margin. Eleven squares gives 356 columns, each
        // checked against the pixel 100 px lower.
        for (int y = 0; y < rowHeight; ++y) {
            for (int x = 0; x < 32 * int(scores.size()) + 4; ++x) {
                const int d = channelDifference(shot.pixel(x, y), shot.pixel(x, y + 100));
                if (d > worst) {
                    worst = d;
                    where = QPoint(x, y);
                }
            }
        }
        // A few units of drift per channel are allowed for antialiasing and rounding between the
        // two ways of drawing.
        QVERIFY2(worst <= 3, qPrintable(u"off by %1 at %2,%3"_s.arg(worst).arg(where.x()).arg(where.y())));
        for (int c = 0; c < scores.size(); ++c) {
            // squareRect is in the row's own coordinates, so each point taken from it is mapped to
            // the scene before the shot is read.
            const QRectF square = row->squareRect(c);
            QCOMPARE(row->score(c), scores[c]);
            // Inside the square, clear of its rounded corner and its number.
            const QPoint at = row->mapToScene(square.topLeft() + QPointF(4, 4)).toPoint();
            // The fill should show as the score's fill colour laid over the window colour. The
            // inset of 4 px keeps the sample clear of the rounded corner.
            const QRgb expected = over(scorecolours::heatCellFill(scores[c], collective), background).rgb();
            QVERIFY2(channelDifference(shot.pixel(at), expected) <= 2,
                     qPrintable(u"square %1 is %2, not %3"_s.arg(c)
                                    .arg(QColor(shot.pixel(at)).name(), QColor(expected).name())));
            // The number shows in its own colour.
            const QColor number = scorecolours::heatCellNumber(scores[c], collective);
            // The expected ink is two layers deep: the number colour over the fill, and the fill
            // over the background.
            const QRgb ink = over(number, over(scorecolours::heatCellFill(scores[c], collective), background)).rgb();
            // Insetting by 8 px across and 6 px down leaves the middle, where the number is drawn.
            // Only one pixel needs to come close to the ink, and the loose limit of 40 allows for
            // glyph edges that are blended with the fill.
            const QRect middle = row->mapRectToScene(square.adjusted(8, 6, -8, -6)).toRect();
            int nearest = 255;
            for (int y = middle.top(); y <= middle.bottom(); ++y)
                for (int x = middle.left(); x <= middle.right(); ++x)
                    nearest = std::min(nearest, channelDifference(shot.pixel(x, y), ink));
            QVERIFY2(nearest <= 40, qPrintable(u"no number drawn on square %1"_s.arg(c)));
        }
        // Nothing beyond the last square.
        const QPoint after = row->mapToScene(QPointF(32 * scores.size() + 10, row->height() / 2)).toPoint();
        QCOMPARE(QColor(shot.pixel(after)), QColor(background));
    }

private Q_SLOTS:
    // Destroys the view and its scene after each case, so the next case's scene does not overlap
    // it.
    void cleanup() { m_view.reset(); }

    // Each square is tinted and numbered as a legend square of its score,
    // on a member's row and on the family's row, in a row as tall as the
    // name beside it.
    void drawsTheScores_data()
    {
        // Covers every score from 0 to 10, on both the member row and the family row, and a taller
        // 38 px row.
        QTest::addColumn<QList<int>>("scores");
        QTest::addColumn<bool>("collective");
        QTest::addColumn<qreal>("height");
        const QList<int> all {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
        QTest::newRow("member, low to strong") << all << false << 30.0;
        QTest::newRow("family, low to strong") << all << true << 30.0;
        QTest::newRow("member, a two-line name") << QList<int> {7, 3, 10, 5} << false << 38.0;
        QTest::newRow("family, mixed") << QList<int> {9, 9, 1, 6, 6, 4} << true << 30.0;
    }
    void drawsTheScores()
    {
        QFETCH(QList<int>, scores);
        QFETCH(bool, collective);
        QFETCH(qreal, height);
        // The row under test gets `scores` and the other row gets a single 5. The grid is as wide
        // as the list. The family row is index 1, after the single member row, and there it is
        // also the last index, which is what marks the reference squares as collective.
        m_grid.setGrid(gridOf(collective ? QList<int> {5} : scores, collective ? scores : QList<int> {5},
                              int(scores.size())),
                       {}, {});
        QVERIFY(showRow(collective ? 1 : 0, height));
        checkDrawn(scores, collective);
    }

    // The key's sample squares look as the legend's squares did.
    void keyDrawnAsSquares()
    {
        // The same 100 px offset is used as in showRow. The key starts at (4, 2) and its reference
        // Row starts at (4, 102), with the same scores and the same 2 px spacing.
        m_view = std::make_unique<QQuickView>();
        m_view->setColor(background);
        QString error;
        QQuickItem *root = testsupport::showScene(*m_view,
                                                  "Item {\n"
                                                  "  HeatKey {\n"
                                                  "    objectName: \"key\"\n"
                                                  "    x: 4\n"
                                                  "    y: 2\n"
                                                  "    scores: [1, 3, 5, 7, 9, 10]\n"
                                                  "    spacing: 2\n"
                                                  "    font.pixelSize: Theme.type.labelSmall\n"
                                                  "    font.weight: 700\n"
                                                  "  }\n"
                                                  "  Row {\n"
                                                  "    x: 4\n"
                                                  "    y: 102\n"
                                                  "    spacing: 2\n"
                                                  "    Repeater {\n"
                                                  "      model: [1, 3, 5, 7, 9, 10]\n"
                                                  "      HeatCell {\n"
                                                  "        required property int modelData\n"
                                                  "        score: modelData\n"
                                                  "        tappable: false\n"
                                                  "      }\n"
                                                  "    }\n"
                                                  "  }\n"
                                                  "}\n",
                                                  QSize(260, 140), {}, &error);
        QVERIFY2(root, qPrintable(error));
        QQuickItem *key = testsupport::findItem(root, u"key"_s);
        QVERIFY(key);
        // Six 32 px squares plus five 2 px gaps is 192 + 10 = 204. There is no gap after the last
        // square.
        QCOMPARE(key->implicitWidth(), 6 * 32.0 + 5 * 2.0);
        QCOMPARE(key->implicitHeight(), 30.0);
        QTest::qWait(300);
        const QImage shot = m_view->grabWindow().convertToFormat(QImage::Format_RGB32);
        int worst = 0;
        // 210 columns cover the key's 4 px offset plus its 204 px width. 32 rows cover its 30 px
        // height from y 2.
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 210; ++x)
                worst = std::max(worst, channelDifference(shot.pixel(x, y), shot.pixel(x, y + 100)));
        QVERIFY2(worst <= 3, qPrintable(u"off by %1"_s.arg(worst)));
    }

    // A new grid in the same model redraws the row shown: new shades, and
    // squares gone when the row is shorter.
    void newScoresRedrawn()
    {
        // Starts from eight squares, so the next grid shortens the row to five and the test can
        // check that the extra squares are gone.
        m_grid.setGrid(gridOf({1, 2, 3, 4, 5, 6, 7, 8}, {5}, 8), {}, {});
        QVERIFY(showRow(0, 30));
        checkDrawn({1, 2, 3, 4, 5, 6, 7, 8}, false);
        QPointer<HeatRow> row = heatRow();
        // Counts how many times the row reports a change in its cells across the grid changes
        // below.
        QSignalSpy counted(row.data(), &HeatRow::cellsChanged);

        // Eight squares become five, and the spy expects exactly one cellsChanged.
        m_grid.setGrid(gridOf({10, 9, 8, 7, 6}, {5}, 5), {}, {});
        // The reference squares are made again for the new grid; the row
        // is the same item.
        QCOMPARE(heatRow(), row.data());
        QCOMPARE(counted.size(), 1);
        checkDrawn({10, 9, 8, 7, 6}, false);

        // Same length, new scores: the spy expects no further cellsChanged, yet checkDrawn still
        // expects the new shade on every square.
        m_grid.setGrid(gridOf({3, 3, 3, 3, 3}, {5}, 5), {}, {});
        QCOMPARE(counted.size(), 1);
        checkDrawn({3, 3, 3, 3, 3}, false);
        // Five squares times 32 px gives 160. The width follows the number of squares, not the
        // eight columns that came before.
        QCOMPARE(row->implicitWidth(), 5 * 32.0);
    }

    // A tap lands on the column whose slot holds it, the gap between two
    // squares included, as it did on the legend's tappable squares; a drag
    // is no tap.
    void tapsLandOnTheirColumn_data()
    {
        // Slots are 32 px wide with no dead gap. x 127 (4·32 − 1) still belongs to column 3 and x
        // 128 starts column 4. Six scores under eight columns end at x 192, so x 197 hits nothing.
        // In a 40 px row, y 3 misses and y 6 hits, so the slot does not reach the row's top edge
        // there. A press and release on different squares, or a drag, gives no tap.
        QTest::addColumn<QPointF>("at");
        QTest::addColumn<QPointF>("releasedAt");
        QTest::addColumn<int>("column");
        QTest::addColumn<qreal>("height");
        QTest::newRow("middle of the first") << QPointF(16, 15) << QPointF(16, 15) << 0 << 30.0;
        QTest::newRow("middle of the fourth") << QPointF(3 * 32 + 16, 15) << QPointF(3 * 32 + 16, 15) << 3 << 30.0;
        QTest::newRow("gap, left of it") << QPointF(4 * 32 - 1, 15) << QPointF(4 * 32 - 1, 15) << 3 << 30.0;
        QTest::newRow("gap, right of it") << QPointF(4 * 32, 15) << QPointF(4 * 32, 15) << 4 << 30.0;
        QTest::newRow("top edge of the slot") << QPointF(40, 0) << QPointF(40, 0) << 1 << 30.0;
        QTest::newRow("last square") << QPointF(5 * 32 + 30, 28) << QPointF(5 * 32 + 30, 28) << 5 << 30.0;
        QTest::newRow("past the last square") << QPointF(6 * 32 + 5, 15) << QPointF(6 * 32 + 5, 15) << -1 << 30.0;
        QTest::newRow("tall row, above the slot") << QPointF(40, 3) << QPointF(40, 3) << -1 << 40.0;
        QTest::newRow("tall row, in the slot") << QPointF(40, 6) << QPointF(40, 6) << 1 << 40.0;
        QTest::newRow("released on the next square") << QPointF(60, 15) << QPointF(66, 15) << -1 << 30.0;
        QTest::newRow("dragged away") << QPointF(16, 15) << QPointF(100, 15) << -1 << 30.0;
    }
    void tapsLandOnTheirColumn()
    {
        QFETCH(QPointF, at);
        QFETCH(QPointF, releasedAt);
        QFETCH(int, column);
        QFETCH(qreal, height);
        m_grid.setGrid(gridOf({1, 2, 3, 4, 5, 6}, {5}, 8), {}, {});
        QQuickItem *root = showRow(0, height);
        QVERIFY(root);
        HeatRow *row = heatRow();
        // columnAt is checked only for plain taps. For the drag rows the expected column is −1
        // even though the press point itself lies on a square.
        if (at == releasedAt)
            QCOMPARE(row->columnAt(at), column);
        QSignalSpy tapped(row, &HeatRow::tapped);
        // Presses, moves in four equal steps and releases, so the handlers see movement between
        // press and release. For a plain tap every move lands on the same point.
        const auto tap = [this](QPointF from, QPointF to) {
            QTest::mousePress(m_view.get(), Qt::LeftButton, {}, from.toPoint());
            for (int step = 1; step <= 4; ++step)
                QTest::mouseMove(m_view.get(), (from + (to - from) * step / 4).toPoint());
            QTest::mouseRelease(m_view.get(), Qt::LeftButton, {}, to.toPoint());
        };
        tap(at, releasedAt);
        // A hit emits tapped exactly once, carrying the column; a miss emits nothing.
        QCOMPARE(tapped.size(), column < 0 ? 0 : 1);
        if (column >= 0)
            QCOMPARE(tapped.first().first().toInt(), column);
        // The squares the row stands for take the same taps the same way.
        tap(at + QPointF(0, 100), releasedAt + QPointF(0, 100));
        QCOMPARE(root->property("referenceTapped").toInt(), column);
    }
};

KALVORA_TEST_MAIN(TestHeatRow)

#include "test_heat_row.moc"
