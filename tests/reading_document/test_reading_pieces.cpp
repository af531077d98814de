// The reading pieces in an offscreen view of the real module: cell colours,
// the matrix opening a pillar sheet, and the sheet's scrolling and closing.

#include "api/reading_document.h"
#include "offscreen_scene.h"
#include "test_main.h"
#include "reading/reading_model.h"
#include "theme/score_colours.h"
#include "reading/heatmap_model.h"
#include "reading/matrix_model.h"
#include "reading/sheets.h"

#include <QFile>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QPainter>
#include <QQuickView>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Parses the named reading fixture and wraps it in a ReadingDocument, so each call gives the
// caller its own document.
ReadingDocument fixture(const QString &name)
{
    return ReadingDocument(jsonread::parse(testsupport::readingFixture(name)));
}

// Depth-first search of the visual item tree that returns the first item whose objectName matches,
// cast to T; it returns null for a null root or when nothing matches.
template <typename T = QQuickItem> T *find(QQuickItem *item, const QString &name)
{
    if (!item)
        return nullptr;
    // A name match that fails the cast to T gives null for this subtree only. The caller's loop
    // then moves on to the next sibling, and this item's own children are never searched.
    if (item->objectName() == name)
        return qobject_cast<T *>(item);
    // Only visual children are walked, which is why sheetItem starts from a sheet's contentItem
    // instead of from the view's root.
    for (QQuickItem *child : item->childItems()) {
        if (T *found = find<T>(child, name))
            return found;
    }
    return nullptr;
}

// Maps the item's own centre into scene coordinates, which QTest mouse events take as window
// positions. toPoint rounds, so a centre at (42, 36.5) is clicked at (42, 37).
QPoint centreOf(QQuickItem *item)
{
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
}

} // namespace

// Each test builds its own scene through show, and the cleanup slot tears it down afterwards, so
// no window or model carries over between tests.
class TestReadingPieces : public QObject {
    Q_OBJECT

private:
    // Holds the view of the current test. show replaces it, which destroys any earlier view.
    std::unique_ptr<QQuickView> m_view;
    // The matrix scene receives only a raw pointer to this model through its required doc
    // property, so the model must outlive the view.
    std::unique_ptr<ReadingModel> m_model;

    // Makes a fresh view and hands the QML source, window size and initial property values to
    // testsupport::showScene. Every caller treats a null root as failure.
    QQuickItem *show(const QByteArray &qml, QSize size = {480, 360}, QVariantMap initial = {})
    {
        m_view = std::make_unique<QQuickView>();
        return testsupport::showScene(*m_view, qml, size, initial);
    }

    // A matrix of the three-member reading filling the window.
    QQuickItem *showMatrix(QSize size)
    {
        // The model is built and filled before the scene so it can be passed as the required
        // property when the scene is created.
        m_model = std::make_unique<ReadingModel>();
        m_model->setDocument(fixture(u"three_members_vaastu_en"_s));
        // The Matrix is bound to the window's width and fed the model's matrix and pillar help.
        // The required doc property is supplied through the initial map.
        return show("Item {\n"
                    "  id: scene\n"
                    "  required property ReadingModel doc\n"
                    "  Matrix { width: scene.width; model: scene.doc.matrix; help: scene.doc.pillarHelp }\n"
                    "}\n",
                    size, {{u"doc"_s, QVariant::fromValue(m_model.get())}});
    }

    // Taps a matrix cell and waits for its sheet to be fully open.
    QObject *openSheetFrom(const QString &cellName)
    {
        QQuickItem *cell = find(m_view->rootObject(), cellName);
        if (!cell)
            return nullptr;
        // The spy is attached before the click. Its count is checked right after the click with no
        // wait, so the sheet must announce itself while the click is handled. Any count other than
        // one yields null.
        QSignalSpy opened(Sheets::instance(), &Sheets::opened);
        QTest::mouseClick(m_view.get(), Qt::LeftButton, {}, centreOf(cell));
        if (opened.size() != 1)
            return nullptr;
        // The first argument of the single emission is the sheet object itself.
        auto *sheet = opened.first().first().value<QObject *>();
        // qWaitFor polls until the sheet reports itself opened; if it times out, the helper
        // returns null instead of a half-open sheet.
        if (!QTest::qWaitFor([&] { return sheet->property("opened").toBool(); }))
            return nullptr;
        return sheet;
    }

    // Returns null when the sheet's content holds no item with that name.
    QQuickItem *sheetItem(QObject *sheet, const QString &name)
    {
        auto *content = sheet->property("contentItem").value<QQuickItem *>();
        return find(content, name);
    }

private Q_SLOTS:
    // Runs after every test function and data row. The view goes first, so the scene no longer
    // refers to the model when the model is freed.
    void cleanup()
    {
        m_view.reset();
        m_model.reset();
    }

    // The third row uses a pillar labelled unknown, and the test only demands that the cell agree
    // with scoreCellFill for that name, whatever that returns.
    void scoreCellColours_data()
    {
        QTest::addColumn<QString>("pillar");
        QTest::addColumn<int>("score");
        QTest::addColumn<bool>("strong");

        QTest::newRow("Wealth 3") << u"Wealth"_s << 3 << false;
        QTest::newRow("Wealth 6 strong") << u"Wealth"_s << 6 << true;
        QTest::newRow("unknown pillar 9") << u"Career"_s << 9 << false;
    }
    void scoreCellColours()
    {
        QFETCH(QString, pillar);
        QFETCH(int, score);
        QFETCH(bool, strong);

        // The single arg fills %1 with the score, and the two-argument arg fills %2 and %3. For
        // example, Wealth, 6, true gives ScoreCell { score: 6; pillar: "Wealth"; strong: true }.
        QQuickItem *root = show(QStringLiteral("ScoreCell { score: %1; pillar: \"%2\"; strong: %3 }")
                                    .arg(score)
                                    .arg(pillar, strong ? u"true"_s : u"false"_s)
                                    .toUtf8());
        QVERIFY(root);
        QCOMPARE(root->implicitWidth(), 64.0);
        QCOMPARE(root->implicitHeight(), 33.0);
        QCOMPARE(root->property("fill").value<QColor>().rgba(), scorecolours::scoreCellFill(score, pillar).rgba());
        QCOMPARE(root->property("numberColor").value<QColor>().rgba(), scorecolours::scoreCellNumber(score).rgba());
        // strong picks the number's weight: QFont::Black when set, QFont::Bold otherwise.
        QCOMPARE(root->property("numberWeight").toInt(), strong ? QFont::Black : QFont::Bold);

        // Drawn: the square in its shade over the window, the number on it.
        const QImage shot = m_view->grabWindow();
        // The point (6, 16) inside the cell should fall on the square's shade but clear of the
        // centred number.
        const QPointF corner = root->mapToScene(QPointF(6, 16));
        // The expected pixel is made by painting the fill over the window's background colour, so
        // a translucent fill is blended the same way the window blends it.
        QImage expected(1, 1, QImage::Format_ARGB32_Premultiplied);
        expected.fill(m_view->color());
        {
            QPainter p(&expected);
            p.fillRect(expected.rect(), scorecolours::scoreCellFill(score, pillar));
        }
        const QRgb got = shot.pixel(corner.toPoint());
        const QRgb want = expected.pixel(0, 0);
        // A tolerance of 2 per colour channel absorbs rounding in blending; alpha is not compared.
        QVERIFY2(qAbs(qRed(got) - qRed(want)) <= 2 && qAbs(qGreen(got) - qGreen(want)) <= 2
                     && qAbs(qBlue(got) - qBlue(want)) <= 2,
                 qPrintable(u"square %1, expected %2"_s.arg(QColor(got).name(), QColor(want).name())));
        // Counts pixels in the 13x13 box around the cell's centre (offsets -6 to +6) whose grey
        // level differs from the square's by more than 15. More than 5 such pixels means the
        // number was drawn.
        int numberPixels = 0;
        const QPointF centre = root->mapToScene(QPointF(root->width() / 2, root->height() / 2));
        for (int y = int(centre.y()) - 6; y <= int(centre.y()) + 6; ++y) {
            for (int x = int(centre.x()) - 6; x <= int(centre.x()) + 6; ++x)
                numberPixels += qAbs(qGray(shot.pixel(x, y)) - qGray(want)) > 15;
        }
        QVERIFY2(numberPixels > 5, "the number is drawn on the square");
    }

    void heatCellColours_data()
    {
        QTest::addColumn<int>("score");
        QTest::addColumn<bool>("collective");
        QTest::newRow("8") << 8 << false;
        QTest::newRow("8 collective") << 8 << true;
        QTest::newRow("4") << 4 << false;
    }
    void heatCellColours()
    {
        QFETCH(int, score);
        QFETCH(bool, collective);

        QQuickItem *root = show(QStringLiteral("HeatCell { score: %1; collective: %2 }")
                                    .arg(score)
                                    .arg(collective ? u"true"_s : u"false"_s)
                                    .toUtf8());
        QVERIFY(root);
        QCOMPARE(root->implicitWidth(), 32.0);
        QCOMPARE(root->implicitHeight(), 30.0);
        // The colours are read from the named inner square and text items, not from the cell's
        // root.
        QCOMPARE(find(root, u"heatSquare"_s)->property("color").value<QColor>().rgba(),
                 scorecolours::heatCellFill(score, collective).rgba());
        QCOMPARE(find(root, u"heatText"_s)->property("color").value<QColor>().rgba(),
                 scorecolours::heatCellNumber(score, collective).rgba());
    }

    // A new score fades to its new shade instead of jumping.
    void fillAnimates()
    {
        QQuickItem *root = show("ScoreCell { score: 2; pillar: \"Health\" }");
        QVERIFY(root);
        QCOMPARE(root->property("fill").value<QColor>().rgba(), scorecolours::scoreCellFill(2, u"Health"_s).rgba());
        root->setProperty("score", 10);
        // Just after the change, fill still holds the old shade, which shows the new shade is
        // reached by an animation rather than a direct binding.
        QCOMPARE(root->property("fill").value<QColor>().rgba(), scorecolours::scoreCellFill(2, u"Health"_s).rgba());
        // QTRY_COMPARE keeps polling until the animation settles on the new shade.
        QTRY_COMPARE(root->property("fill").value<QColor>().rgba(),
                     scorecolours::scoreCellFill(10, u"Health"_s).rgba());
        // The settled shade is what the window shows.
        const QImage shot = m_view->grabWindow();
        const QRgb got = shot.pixel(root->mapToScene(QPointF(6, 16)).toPoint());
        QImage expected(1, 1, QImage::Format_ARGB32_Premultiplied);
        expected.fill(m_view->color());
        {
            QPainter p(&expected);
            p.fillRect(expected.rect(), scorecolours::scoreCellFill(10, u"Health"_s));
        }
        // Red and blue must each be within 2 of the expected blended colour.
        QVERIFY(qAbs(qRed(got) - qRed(expected.pixel(0, 0))) <= 2 && qAbs(qBlue(got) - qBlue(expected.pixel(0, 0))) <= 2);
    }

    void tapOnlyWhenTappable()
    {
        // Two identical cells sit side by side in a Row; only b has tappable set to false.
        QQuickItem *root
            = show("Row { ScoreCell { objectName: \"a\"; score: 5; pillar: \"Health\" }\n"
                   "ScoreCell { objectName: \"b\"; score: 5; pillar: \"Health\"; tappable: false } }");
        QVERIFY(root);
        QQuickItem *a = find(root, u"a"_s);
        QQuickItem *b = find(root, u"b"_s);
        // The string-based SIGNAL form is used because tapped is declared in QML and has no C++
        // member pointer.
        QSignalSpy tappedA(a, SIGNAL(tapped()));
        QSignalSpy tappedB(b, SIGNAL(tapped()));
        QTest::mouseClick(m_view.get(), Qt::LeftButton, {}, centreOf(a));
        QTest::mouseClick(m_view.get(), Qt::LeftButton, {}, centreOf(b));
        QCOMPARE(tappedA.size(), 1);
        QCOMPARE(tappedB.size(), 0);
    }

    // Each score row shows a square per member and the family's, the Over
    // All rows' numbers in extra bold; the other rows show none. The family's
    // column is labelled on the header row and totalled on the total row only.
    void matrixSquaresPerRow()
    {
        QVERIFY(showMatrix({800, 1000}));
        MatrixModel *matrix = m_model->matrix();
        // scoreRows lists the indexes of the rows that carry scores.
        const QList<int> scoreRows = matrix->scoreRows();
        QVERIFY(!scoreRows.isEmpty());
        QQuickItem *root = m_view->rootObject();
        QSet<int> kindsSeen;
        for (int row = 0; row < matrix->rowCount(); ++row) {
            const bool scores = scoreRows.contains(row);
            const QModelIndex at = matrix->index(row);
            const QVariantList values = at.data(MatrixModel::ScoresRole).toList();
            // The fixture has three members, and cells are named matrixCell_<row>_<member>.
            for (int member = 0; member < 3; ++member) {
                QQuickItem *cell = find(root, u"matrixCell_%1_%2"_s.arg(row).arg(member));
                // A member cell must exist exactly on score rows.
                QCOMPARE(cell != nullptr, scores);
                if (!cell)
                    continue;
                // Both sides are read as long long, so the check does not depend on which numeric
                // type each variant holds.
                QCOMPARE(cell->property("score").toLongLong(), values.at(member).toLongLong());
                // A member's number is strong exactly when the row carries OverallRole.
                QCOMPARE(cell->property("strong").toBool(), at.data(MatrixModel::OverallRole).toBool());
            }
            // No row may have a fourth member cell.
            QVERIFY(!find(root, u"matrixCell_%1_3"_s.arg(row)));
            QQuickItem *family = find(root, u"matrixCollective_%1"_s.arg(row));
            // A family cell that exists but is hidden counts as absent, so it must be both present
            // and visible on score rows only.
            QCOMPARE(family != nullptr && family->isVisible(), scores);
            if (scores) {
                QCOMPARE(family->property("score").toLongLong(), at.data(MatrixModel::CollectiveRole).toLongLong());
                QVERIFY(family->property("strong").toBool());
            }
            const int kind = at.data(MatrixModel::KindRole).toInt();
            kindsSeen.insert(kind);
            QQuickItem *label = find(root, u"matrixCollectiveLabel_%1"_s.arg(row));
            // The family label must be visible on the header row and nowhere else; the total,
            // below, likewise on the total row only.
            QCOMPARE(label != nullptr && label->isVisible(), kind == MatrixModel::HeaderRow);
            if (label)
                QCOMPARE(label->property("text").toString(), at.data(MatrixModel::CollectiveLabelRole).toString());
            QQuickItem *total = find(root, u"matrixCollectiveTotal_%1"_s.arg(row));
            QCOMPARE(total != nullptr && total->isVisible(), kind == MatrixModel::TotalRow);
            if (total)
                QCOMPARE(total->property("text").toString(), at.data(MatrixModel::CollectiveTotalRole).toString());
        }
        // The matrix has a header and a total row to check.
        QVERIFY(kindsSeen.contains(MatrixModel::HeaderRow) && kindsSeen.contains(MatrixModel::TotalRow));
    }

    // Tapping a member's score in the matrix opens its pillar sheet, which
    // scrolls and closes by Escape.
    void matrixSheetScrollsAndClosesByEscape()
    {
        // With a 300-pixel-high window, the sheet may be at most 240 pixels tall.
        QVERIFY(showMatrix({800, 300}));
        // Row 1 is Numerology · Health; cell 0 is the first member.
        QPointer<QObject> sheet = openSheetFrom(u"matrixCell_1_0"_s);
        QVERIFY(sheet);
        const SheetView content = sheet->property("content").value<SheetView>();
        // The title joins pillar, member and system with middle dots.
        QCOMPARE(content.title, u"Health · Vikram Rao · Numerology"_s);
        QCOMPARE(sheetItem(sheet, u"sheetTitle"_s)->property("text").toString(),
                 u"Health · Vikram Rao · Numerology"_s);
        QVERIFY(sheetItem(sheet, u"sheetRow_predict"_s));
        QVERIFY(sheetItem(sheet, u"sheetRow_remedy"_s));

        // At most 80 % of the window; the rest scrolls.
        QVERIFY(sheet->property("height").toReal() <= 0.8 * 300 + 0.5);
        auto *flick = sheetItem(sheet, u"sheetFlick"_s);
        QVERIFY(flick);
        // Interactive means the content is taller than the sheet and can scroll.
        QVERIFY(flick->property("interactive").toBool());
        const QPoint inside = centreOf(flick);
        // An angle delta of -240 is two 120-unit wheel notches downward, which moves the content
        // forward. The event is not inverted and carries no scroll phase.
        QWheelEvent wheel(inside, m_view->mapToGlobal(inside), {}, QPoint(0, -240), Qt::NoButton, {},
                          Qt::NoScrollPhase, false);
        QGuiApplication::sendEvent(m_view.get(), &wheel);
        // Once scrolled, contentY must be above 0.
        QTRY_VERIFY(flick->property("contentY").toReal() > 0);

        QTest::keyClick(m_view.get(), Qt::Key_Escape);
        // The sheet counts as closed only once it is destroyed and the QPointer turns null.
        QTRY_VERIFY(!sheet);
    }

    // The family's score opens a sheet for the collective; a click on the
    // scrim closes it.
    void collectiveSheetClosesOnScrimClick()
    {
        QVERIFY(showMatrix({800, 600}));
        QPointer<QObject> sheet = openSheetFrom(u"matrixCollective_1"_s);
        QVERIFY(sheet);
        // The family's cell opens a sheet titled with Collective where a member's name would be.
        QCOMPARE(sheet->property("content").value<SheetView>().title, u"Health · Collective · Numerology"_s);
        // The sheet stands on the bottom edge of the window.
        QCOMPARE(sheet->property("y").toReal() + sheet->property("height").toReal(), 600.0);
        // A point near the top-left corner, on the scrim rather than on the sheet.
        QTest::mouseClick(m_view.get(), Qt::LeftButton, {}, QPoint(10, 10));
        QTRY_VERIFY(!sheet);
    }

    void sheetClosesByBackButton()
    {
        QVERIFY(showMatrix({800, 1000}));
        QPointer<QObject> sheet = openSheetFrom(u"matrixCell_1_1"_s);
        QVERIFY(sheet);
        QQuickItem *back = sheetItem(sheet, u"sheetBack"_s);
        QVERIFY(back);
        QCOMPARE(back->property("text").toString(), u"Back"_s);
        QTest::mouseClick(m_view.get(), Qt::LeftButton, {}, centreOf(back));
        QTRY_VERIFY(!sheet);
    }

    // Dragging the sheet down past a quarter of its height closes it.
    void sheetClosesByDownwardDrag()
    {
        QVERIFY(showMatrix({800, 600}));
        QPointer<QObject> sheet = openSheetFrom(u"matrixCell_1_2"_s);
        QVERIFY(sheet);
        const qreal top = sheet->property("y").toReal();
        QCOMPARE(top + sheet->property("height").toReal(), 600.0);
        // The press lands 12 pixels below the sheet's top edge.
        QPoint p(400, int(top) + 12); // the drag handle
        QTest::mousePress(m_view.get(), Qt::LeftButton, {}, p);
        // Ten 12-pixel moves, 5 ms apart, drag 120 pixels down in total. Per the test's own rule,
        // that closes the sheet only if 120 exceeds a quarter of its height.
        for (int i = 0; i < 10; ++i) {
            p.ry() += 12;
            QTest::mouseMove(m_view.get(), p, 5);
        }
        QTest::mouseRelease(m_view.get(), Qt::LeftButton, {}, p);
        QTRY_VERIFY(!sheet);
    }

    // A forecast cell's sheet: the score as sent and the prediction row.
    void forecastSheet()
    {
        // An empty item is enough to parent the sheet; no matrix is involved.
        QQuickItem *root = show("Item {}");
        QVERIFY(root);
        const ForecastGrid month = fixture(u"three_members_vaastu_en"_s).month();
        // Takes the fifth cell, index 4, of the heatmap's last row.
        const ForecastSquare cell = HeatmapModel::rowsOf(month).last().cells[4];
        QPointer<QObject> sheet = Sheets::instance()->showForecastSheet(root, cell, u"Day 5 · Jul 2026"_s);
        QVERIFY(sheet);
        QTRY_VERIFY(sheet->property("opened").toBool());
        // The expected text comes from collectiveCells[4], so the test relies on the heatmap's
        // last row being built from the collective cells in the same order.
        const ForecastCell &c = month.collectiveCells[4];
        // The score line is the band, " · Score ", the score's text exactly as sent, then "/10".
        QCOMPARE(sheetItem(sheet, u"sheetScore"_s)->property("text").toString(),
                 c.band + u" · Score "_s + c.s.text + u"/10"_s);
        QVERIFY(
            sheetItem(sheet, u"sheetRow_predict"_s)->property("text").toString().contains(u"Prediction: "_s));
        QTest::keyClick(m_view.get(), Qt::Key_Escape);
        QTRY_VERIFY(!sheet);
    }

    void sectionErrorOffersRetry()
    {
        QQuickItem *root = show("SectionError { width: 400 }");
        QVERIFY(root);
        // retry is declared in QML, hence the string-based signal form.
        QSignalSpy retry(root, SIGNAL(retry()));
        QQuickItem *button = find(root, u"sectionErrorRetry"_s);
        QCOMPARE(button->property("text").toString(), u"Try again"_s);
        QTest::mouseClick(m_view.get(), Qt::LeftButton, {}, centreOf(button));
        // One click must emit exactly one retry.
        QCOMPARE(retry.size(), 1);
    }
};

// The moc include follows because the QObject class is declared in this source file.
KALVORA_TEST_MAIN(TestReadingPieces)
#include "test_reading_pieces.moc"
