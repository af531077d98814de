// The Forecast tab: span, month stepping and the Today rule, the cards built
// from reading documents (titles, column labels, sheet titles, rows), the
// heat map drawn from them, and the tab in the real application.

#include "api/kalvora_service.h"
#include "fake_service.h"
#include "kalvora_app.h"
#include "offscreen_scene.h"
#include "outcome.h"
#include "screens/forecast/forecast_view_model.h"
#include "screens/forecast/heat_labels.h"
#include "screens/forecast/heat_row.h"
#include "store/family.h"
#include "store/member.h"
#include "storage/preferences.h"
#include "quick_items.h"
#include "test_main.h"
#include "reading/reading_model.h"
#include "reading/heatmap_model.h"
#include "reading/sheets.h"

#include <QAbstractItemModelTester>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;
using testsupport::settle;

namespace {

// Loads the named reading fixture, decodes it as UTF-8 and feeds it to a fresh ReadingModel. The
// caller owns the result, so a view model given `doc.get()` reads from it only while the returned
// pointer is alive; every test keeps it in a local that outlives the view model.
std::unique_ptr<ReadingModel> documentOf(const QString &fixture)
{
    auto model = std::make_unique<ReadingModel>();
    model->setJson(QString::fromUtf8(testsupport::readingFixture(fixture)));
    return model;
}

using testsupport::findItem;

// Counts the item itself and all of its descendants whose objectName starts with the prefix, by
// walking childItems recursively. For example, a life sheet holding heatRow_0 to heatRow_11 gives
// 12 for "heatRow_"; any deeper item whose name merely begins with the prefix would be counted
// too.
int countItems(QQuickItem *item, const QString &prefix)
{
    int n = item->objectName().startsWith(prefix) ? 1 : 0;
    for (QQuickItem *child : item->childItems())
        n += countItems(child, prefix);
    return n;
}

// Reads NameRole from each row of the heat map in row order, so callers can check both the order
// of the series and the position of the shared sky and the family rows.
QStringList seriesNames(const HeatmapModel *grid)
{
    QStringList out;
    for (int i = 0; i < grid->rowCount(); ++i)
        out.append(grid->index(i).data(HeatmapModel::NameRole).toString());
    return out;
}

// Expected names of the shared-sky and family rows. The drawn labels may contain line separators,
// which the tests remove before comparing against these.
const QString medini = u"🌍 Cosmic weather (Medini)"_s;
const QString collective = u"🌟 Collective Kalvora"_s;

} // namespace

// Each test that shows QML stores its window in m_view; cleanup() drops it after every test
// function, so one test's scene and sheets never reach the next.
class TestForecastScreen : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QQuickView> m_view;

    // Searches by object name from the root of the current view, so it needs m_view to be set and
    // a scene to be shown.
    QQuickItem *item(const QString &name) const { return findItem(m_view->rootObject(), name); }

    // Clicks the centre of the item, mapped to scene coordinates. The bounds check guards against
    // a click landing outside the window, where it would silently hit nothing; the item's name
    // goes into the failure message.
    void click(QQuickItem *target)
    {
        QVERIFY(target);
        QVERIFY2(target->isVisible(), qPrintable(target->objectName()));
        const QPoint at = target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint();
        QVERIFY2(QRect(QPoint(), m_view->size()).contains(at), qPrintable(target->objectName()));
        QTest::mouseClick(m_view.get(), Qt::LeftButton, {}, at);
    }

    // Null when no item has that name or the item is not a HeatRow, which lets callers check for
    // it before use.
    HeatRow *heatRow(int row) const { return qobject_cast<HeatRow *>(item(u"heatRow_%1"_s.arg(row))); }

    // Taps a square of a heat map and returns the sheet once it is open.
    QObject *openSheet(int row, int column)
    {
        QSignalSpy opened(Sheets::instance(), &Sheets::opened);
        HeatRow *line = heatRow(row);
        // When the row is missing, the point (-1, -1) is used, which lies outside the window, so
        // the single check below reports the failure.
        const QPoint at = line ? line->mapToScene(line->squareRect(column).center()).toPoint() : QPoint(-1, -1);
        // QTest::qFail is used instead of QVERIFY because QVERIFY can only return from a void
        // function and this one returns the sheet. A column past count() has no square to tap.
        if (!line || !line->isVisible() || column >= line->count() || !QRect(QPoint(), m_view->size()).contains(at)) {
            QTest::qFail("the square is not shown", __FILE__, __LINE__);
            return nullptr;
        }
        QTest::mouseClick(m_view.get(), Qt::LeftButton, {}, at);
        // The spy was made before the click, so the opened signal sent during the click is caught;
        // exactly one sheet must open. Its first argument is the sheet object.
        if (QTest::currentTestFailed() || opened.size() != 1)
            return nullptr;
        auto *sheet = opened.first().first().value<QObject *>();
        // The sheet reports "opened" only once it has finished opening, so the caller gets a sheet
        // whose content can be read; a timeout gives nullptr.
        if (!QTest::qWaitFor([&] { return sheet->property("opened").toBool(); }))
            return nullptr;
        return sheet;
    }

    static QString sheetText(QObject *sheet, const QString &name)
    {
        QQuickItem *found = findItem(sheet->property("contentItem").value<QQuickItem *>(), name);
        // A missing item yields a readable placeholder such as "<no sheetTitle>", so the QCOMPARE
        // that uses it shows which item was absent instead of dereferencing null.
        return found ? found->property("text").toString() : u"<no %1>"_s.arg(name);
    }

private Q_SLOTS:
    void cleanup() { m_view.reset(); }

    // Stepping by the span, across year ends, and when Today is offered.
    // "Today" is pinned to 2026-07.
    void navigation_data()
    {
        // Spans are stored as int because the data column must hold a streamable type;
        // navigation() casts them back to ForecastViewModel::Span.
        QTest::addColumn<int>("span");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QStringList>("actions");
        QTest::addColumn<QString>("month");
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("todayShown");

        const int m = ForecastViewModel::Month;
        const int y = ForecastViewModel::Year;
        const int l = ForecastViewModel::Life;
        QTest::newRow("this month") << m << u"2026-07"_s << QStringList() << u"2026-07"_s << u"Jul 2026"_s
                                    << false;
        QTest::newRow("next across the year end")
            << m << u"2026-12"_s << QStringList{u"next"_s} << u"2027-01"_s << u"Jan 2027"_s << true;
        QTest::newRow("previous across the year start")
            << m << u"2026-01"_s << QStringList{u"previous"_s} << u"2025-12"_s << u"Dec 2025"_s << true;
        QTest::newRow("stepping back onto today")
            << m << u"2026-08"_s << QStringList{u"previous"_s} << u"2026-07"_s << u"Jul 2026"_s << false;
        QTest::newRow("year previous")
            << y << u"2026-03"_s << QStringList{u"previous"_s} << u"2025-03"_s << u"2025"_s << true;
        QTest::newRow("year next keeps the month")
            << y << u"2026-07"_s << QStringList{u"next"_s} << u"2027-07"_s << u"2027"_s << true;
        // Two steps back in the Life span from 2026-07 land on 2024-07, one year per step, and the
        // label shows the year alone.
        QTest::newRow("50 years steps a year")
            << l << u"2026-07"_s << QStringList{u"previous"_s, u"previous"_s} << u"2024-07"_s << u"2024"_s
            << true;
        QTest::newRow("today brings the month back")
            << y << u"2026-03"_s << QStringList{u"previous"_s, u"today"_s} << u"2026-07"_s << u"2026"_s
            << false;
        // Switching spans changes only the step and the label; the last switch lands on Life,
        // whose label is the year "2026", and since 2026-09 is not the pinned month, Today stays
        // offered.
        QTest::newRow("a span switch keeps the month")
            << m << u"2026-09"_s << QStringList{u"year"_s, u"month"_s, u"life"_s} << u"2026-09"_s << u"2026"_s
            << true;
    }
    void navigation()
    {
        QFETCH(int, span);
        QFETCH(QString, from);
        QFETCH(QStringList, actions);
        ForecastViewModel model;
        // Before any clock is set, the model starts on the service's current month in the Month
        // span with Today hidden.
        QCOMPARE(model.month(), KalvoraService::thisMonth());
        QCOMPARE(model.span(), ForecastViewModel::Month);
        QVERIFY(!model.todayShown());
        // Noon on the fifteenth keeps the pinned time inside July in any time zone. The span is
        // set before the month so that the starting month is exactly `from`.
        model.setClock([] { return QDateTime(QDate(2026, 7, 15), QTime(12, 0), Qt::UTC); });
        model.setSpan(ForecastViewModel::Span(span));
        model.setMonth(from);
        for (const QString &action : actions) {
            if (action == u"next")
                model.next();
            else if (action == u"previous")
                model.previous();
            else if (action == u"today")
                model.goToday();
            else if (action == u"month")
                model.setSpan(ForecastViewModel::Month);
            else if (action == u"year")
                model.setSpan(ForecastViewModel::Year);
            else
                model.setSpan(ForecastViewModel::Life);
        }
        QTEST(model.month(), "month");
        QTEST(model.label(), "label");
        QTEST(model.todayShown(), "todayShown");
    }

    // The current month is read from the clock whenever it counts, never
    // kept from the moment the tab was built: after midnight at a month's
    // end (in India) Today shows for the old month and leads to the new one.
    void todayFollowsTheClock()
    {
        // 23:30 on 31 July in India.
        QDateTime now(QDate(2026, 7, 31), QTime(18, 0), Qt::UTC);
        ForecastViewModel model;
        // The lambda captures `now` by reference, so moving `now` below changes what the model
        // reads without setting the clock again; this is how the test shows the month is not
        // cached.
        model.setClock([&now] { return now; });
        model.setMonth(u"2026-07"_s);
        // 18:00 UTC is 23:30 in India (UTC+5:30), still 31 July there.
        QCOMPARE(model.today(), u"2026-07"_s);
        QVERIFY(!model.todayShown());

        // Half past midnight: August in India, still July in UTC.
        now = now.addSecs(3600);
        // One hour later is 19:00 UTC, still July in UTC but 00:30 on 1 August in India, so
        // today() has moved to August while the shown month is still July.
        QCOMPARE(model.today(), u"2026-08"_s);
        QVERIFY(model.todayShown());
        model.next();
        QCOMPARE(model.month(), u"2026-08"_s);
        QVERIFY(!model.todayShown());
        model.previous();
        QVERIFY(model.todayShown());
        model.goToday();
        QCOMPARE(model.month(), u"2026-08"_s);
    }

    void monthLabel_data()
    {
        QTest::addColumn<QString>("month");
        QTest::addColumn<QString>("label");
        // Three-letter English month names followed by the four-digit year.
        QTest::newRow("July") << u"2026-07"_s << u"Jul 2026"_s;
        QTest::newRow("January") << u"2027-01"_s << u"Jan 2027"_s;
        QTest::newRow("December") << u"1999-12"_s << u"Dec 1999"_s;
        // A month number outside 1 to 12, or text that is not a month at all, is returned
        // unchanged instead of being turned into a label.
        QTest::newRow("month 13 left as it is") << u"2026-13"_s << u"2026-13"_s;
        QTest::newRow("not a month") << u"junk"_s << u"junk"_s;
    }
    void monthLabel()
    {
        QFETCH(QString, month);
        QTEST(ForecastViewModel::monthLabel(month), "label");
    }

    // The month card: one title per day naming the screen's month, the
    // member rows, the shared sky only when the document has it, the family.
    void monthCard_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<int>("members");
        QTest::addColumn<bool>("hasMedini");
        // `members` is the number of member rows expected in the document; -1 means the fixture's
        // member count is not checked.
        QTest::newRow("ten members") << u"ten_members_en"_s << 10 << true;
        QTest::newRow("one member") << u"one_member_en"_s << 1 << true;
        QTest::newRow("no medini_cells") << u"optional_absent"_s << 1 << false;
        // An empty medini_cells list counts as having no shared sky, the same as the key being
        // absent.
        QTest::newRow("empty medini_cells") << u"odd_values"_s << -1 << false;
    }
    void monthCard()
    {
        QFETCH(QString, fixture);
        QFETCH(int, members);
        QFETCH(bool, hasMedini);
        const auto doc = documentOf(fixture);
        ForecastViewModel model;
        model.setMonth(u"2026-07"_s);
        model.setDocument(doc.get());
        const ForecastCard card = model.monthCard();
        // The tester watches the card's heat map for the whole test and reports any inconsistency
        // in the item model as a QtTest failure.
        QAbstractItemModelTester tester(card.grid, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QVERIFY(card.readable);
        QCOMPARE(card.title, u"One-Month Daily Forecast · Jul 2026"_s);
        const QStringList columns = card.grid->columns();
        const QStringList titles = card.grid->titles();
        QCOMPARE(titles.size(), columns.size());
        QVERIFY(!columns.isEmpty());
        // Each sheet title is "Day ", the column label and the screen's month label, for example
        // "Day 1 · Jul 2026" when the first column is "1".
        QCOMPARE(titles.first(), u"Day "_s + columns.first() + u" · Jul 2026"_s);

        const ForecastGrid grid = doc->document().month();
        const QStringList names = seriesNames(card.grid);
        if (members >= 0)
            QCOMPARE(grid.rows.size(), members);
        // One name per member row, then the shared sky only when present, then the family: ten
        // members with a sky give 12 names, one member without a sky gives 2.
        QCOMPARE(names.size(), grid.rows.size() + (hasMedini ? 2 : 1));
        for (int i = 0; i < grid.rows.size(); ++i)
            QCOMPARE(names[i], grid.rows[i].name);
        QCOMPARE(names.contains(medini), hasMedini);
        QCOMPARE(names.last(), collective);

        const int rows = card.grid->rowCount();
        // The family is always the last row; when the sky is present it sits just before it, at
        // rows - 2.
        const QModelIndex family = card.grid->index(rows - 1);
        QCOMPARE(family.data(HeatmapModel::KindRole).toInt(), int(HeatmapModel::CollectiveRow));
        QCOMPARE(family.data(HeatmapModel::AvgRole).toString(), grid.collectiveAvg.text);
        QCOMPARE(family.data(HeatmapModel::CellsRole).toList().size(), grid.collectiveCells.size());
        if (hasMedini) {
            const QModelIndex sky = card.grid->index(rows - 2);
            QCOMPARE(sky.data(HeatmapModel::KindRole).toInt(), int(HeatmapModel::MediniRow));
            // The shared-sky row carries its own fixed colour, which the test checks by its hex
            // name.
            QCOMPARE(sky.data(HeatmapModel::ColorRole).value<QColor>().name(), u"#18ffff"_s);
        }
        // The screen's month, not the document's, names the sheets.
        model.setMonth(u"2027-02"_s);
        // Only the month changes here, not the document, so the new first title proves the titles
        // follow the screen's month.
        QCOMPARE(model.monthCard().grid->titles().first(), u"Day "_s + columns.first() + u" · Feb 2027"_s);
    }

    // The rows of a heat map from month forecasts read from JSON: members
    // in order (a short row keeps its own cells), the shared sky only when
    // it has cells, the family last; a new grid replaces every row.
    void heatmapRows_data()
    {
        // Each `fc` value is a forecast fragment that the test wraps as {"fc": ...} before
        // parsing.
        QTest::addColumn<QByteArray>("fc");
        // One letter per shown row, in order: M for a member, S for the shared sky, C for the
        // family.
        QTest::addColumn<QStringList>("kinds");
        QTest::addColumn<QList<int>>("cellCounts");

        // An empty forecast still yields the family row, with no cells.
        QTest::newRow("nothing but the family") << QByteArray("{}") << QStringList{u"C"_s} << QList<int>{0};
        // One member with two cells and an empty sky list give a member row and a family row, each
        // with two squares, and no sky row.
        QTest::newRow("empty medini_cells")
            << QByteArray("{\"day_list\":[1,2],\"rows\":[{\"name\":\"A\",\"cells\":[{\"s\":4},{\"s\":5}]}],"
                          "\"medini_cells\":[],\"collective_cells\":[{\"s\":6},{\"s\":7}]}")
            << QStringList{u"M"_s, u"C"_s} << QList<int>{2, 2};
        // Member A has one cell over three days and keeps that one square instead of being padded;
        // the sky with a single cell is shown; the family is shown even with no cells.
        QTest::newRow("a short row and the sky")
            << QByteArray("{\"day_list\":[1,2,3],\"rows\":[{\"name\":\"A\",\"cells\":[{\"s\":4}]},"
                          "{\"name\":\"B\",\"cells\":[{\"s\":1},{\"s\":2},{\"s\":3}]}],"
                          "\"medini_cells\":[{\"s\":9}],\"collective_cells\":[]}")
            << QStringList{u"M"_s, u"M"_s, u"S"_s, u"C"_s} << QList<int>{1, 3, 1, 0};
    }
    void heatmapRows()
    {
        QFETCH(QByteArray, fc);
        QFETCH(QStringList, kinds);
        QFETCH(QList<int>, cellCounts);

        HeatmapModel map;
        QAbstractItemModelTester tester(&map, QAbstractItemModelTester::FailureReportingMode::QtTest);
        const ForecastGrid ten = documentOf(u"ten_members_en"_s)->document().month();
        // The map is first filled with ten members plus the sky and the family, 12 rows, so the
        // next setGrid must replace every one of them.
        map.setGrid(ten, ten.columns, ten.columns);
        QCOMPARE(map.rowCount(), 12);

        // Made after the first fill, so it counts only the replacement, which must arrive as
        // exactly one model reset.
        QSignalSpy reset(&map, &QAbstractItemModel::modelReset);
        const ForecastGrid grid = ReadingDocument(jsonread::parse("{\"fc\":" + fc + "}")).month();
        map.setGrid(grid, grid.columns, {});
        QCOMPARE(reset.size(), 1);
        QStringList shown;
        QList<int> counts;
        for (int i = 0; i < map.rowCount(); ++i) {
            const QModelIndex row = map.index(i);
            const int kind = row.data(HeatmapModel::KindRole).toInt();
            shown << (kind == HeatmapModel::MemberRow ? u"M"_s : kind == HeatmapModel::MediniRow ? u"S"_s : u"C"_s);
            const QVariantList cells = row.data(HeatmapModel::CellsRole).toList();
            counts << int(cells.size());
            // Each square carries its cell, whose score it shows.
            for (const QVariant &cell : cells)
                QCOMPARE(cell.value<ForecastSquare>().score(), int(cell.value<ForecastSquare>().cell.s.whole));
            // A member's name keeps the theme's colour.
            QCOMPARE(row.data(HeatmapModel::ColorRole).value<QColor>().isValid(), kind != HeatmapModel::MemberRow);
        }
        QCOMPARE(shown, kinds);
        QCOMPARE(counts, cellCounts);
        QCOMPARE(map.index(map.rowCount() - 1).data(HeatmapModel::NameRole).toString(), collective);
        // The map's columns are those of the new grid, passed as the second argument to setGrid.
        QCOMPARE(map.columns(), grid.columns);
    }

    void yearAndLifeCards()
    {
        const auto doc = documentOf(u"ten_members_en"_s);
        ForecastViewModel model;
        // No month is set here, so the cards are built from the document and the model's default
        // month.
        model.setDocument(doc.get());

        const ForecastCard year = model.yearCard();
        QCOMPARE(year.title, u"One-Year Monthly Forecast · 2026"_s);
        // Year columns are short month names; titles pair the month name with the year, from "Jan
        // 2026" to "Dec 2026".
        QCOMPARE(year.grid->columns().first(), u"Jan"_s);
        QCOMPARE(year.grid->titles().first(), u"Jan 2026"_s);
        QCOMPARE(year.grid->titles().last(), u"Dec 2026"_s);
        // The year card shows ten members plus the sky and the family, 12 series.
        QCOMPARE(seriesNames(year.grid).size(), 12);

        const LifeCard life = model.lifeCard();
        QAbstractItemModelTester tester(life.sheets, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(life.heading, u"🔭 50-Year Life Forecast · 2026–2073"_s);
        // Four sheets of twelve years each cover 48 years, 2026 to 2073 as the heading says.
        QCOMPARE(life.sheets->rowCount(), 4);
        const QModelIndex first = life.sheets->index(0);
        // Each sheet row carries its own heat map, reached through GridRole.
        const auto *firstGrid = first.data(LifeSheetModel::GridRole).value<HeatmapModel *>();
        QVERIFY(firstGrid);
        QCOMPARE(first.data(LifeSheetModel::TitleRole).toString(), u"Sheet 1 · 2026–2037"_s);
        // Columns shorten each year to an apostrophe and two digits, while titles keep the full
        // year, so column 3 is "'29" with the title "2029".
        QCOMPARE(firstGrid->columns(),
                 QStringList({u"'26"_s, u"'27"_s, u"'28"_s, u"'29"_s, u"'30"_s, u"'31"_s, u"'32"_s, u"'33"_s,
                              u"'34"_s, u"'35"_s, u"'36"_s, u"'37"_s}));
        QCOMPARE(firstGrid->titles().at(3), u"2029"_s);
        QVERIFY(life.sheets->index(3).data(LifeSheetModel::TitleRole).toString().startsWith(u"Sheet 4 · "_s));
    }

    // Without a document, or with one that lacks the forecasts, the cards
    // say they cannot be drawn instead of drawing an empty map.
    void unreadableCards_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::newRow("no document") << QString();
        QTest::newRow("not an object") << u"broken_not_object"_s;
    }
    void unreadableCards()
    {
        QFETCH(QString, fixture);
        // An empty fixture name stands for having no document at all, so setDocument receives a
        // null pointer.
        std::unique_ptr<ReadingModel> doc = fixture.isEmpty() ? nullptr : documentOf(fixture);
        ForecastViewModel model;
        QSignalSpy cards(&model, &ForecastViewModel::cardsChanged);
        model.setDocument(doc.get());
        // A null document changes nothing and sends no cardsChanged; an unreadable document still
        // sends it exactly once.
        QCOMPARE(cards.size(), doc ? 1 : 0);
        QVERIFY(!model.monthCard().readable);
        QVERIFY(!model.yearCard().readable);
        QVERIFY(!model.lifeCard().readable);
        // Unreadable cards still carry models, empty ones, so the calls below need no null checks.
        QCOMPARE(model.monthCard().grid->rowCount(), 0);
        QCOMPARE(model.lifeCard().sheets->rowCount(), 0);
        // A later answer that has them shows them.
        const auto good = documentOf(u"one_member_en"_s);
        // Setting a readable document afterwards replaces the unreadable state.
        model.setDocument(good.get());
        QVERIFY(model.monthCard().readable);
    }

    // The heat map of the ten-member month: names, columns, squares and
    // averages where they belong, and the fifth day's sheet.
    void heatmapOfTenMembers()
    {
        const auto doc = documentOf(u"ten_members_en"_s);
        ForecastViewModel model;
        model.setMonth(u"2026-07"_s);
        model.setDocument(doc.get());

        // The scene binds a Heatmap to the model's month card, passing the model in as a required
        // property; showScene returns null and fills `error` when the QML fails to load.
        m_view = std::make_unique<QQuickView>();
        QString error;
        auto *root = testsupport::showScene(*m_view,
                                            "Item {\n"
                                            "  id: scene\n"
                                            "  required property ForecastViewModel forecast\n"
                                            "  Heatmap {\n"
                                            "    width: scene.width\n"
                                            "    grid: scene.forecast ? scene.forecast.monthCard.grid : null\n"
                                            "  }\n"
                                            "}\n",
                                            QSize(800, 600), {{u"forecast"_s, QVariant::fromValue(&model)}}, &error);
        QVERIFY2(root, qPrintable(error));

        const ForecastGrid grid = doc->document().month();
        auto *labels = qobject_cast<HeatLabels *>(item(u"heatLabels"_s));
        QVERIFY(labels);
        // Ten members, the shared sky and the family give 12 label rows.
        QCOMPARE(labels->rowHeights().size(), 12);
        QCOMPARE(labels->shownName(0), grid.rows[0].name);
        // Long names may be broken across lines with line separators, which are removed before
        // comparing.
        QCOMPARE(labels->shownName(10).remove(QChar::LineSeparator), medini);
        QCOMPARE(labels->shownName(11).remove(QChar::LineSeparator), collective);
        auto *columns = qobject_cast<HeatColumns *>(item(u"heatColumns"_s));
        QVERIFY(columns);
        QCOMPARE(columns->labels().size(), grid.columns.size());
        // Column 4 is the fifth day; its label must be the document's label for that column.
        QCOMPARE(columns->shownLabel(4), grid.columns[4]);
        // Each label stands over its column's squares.
        QCOMPARE(columns->mapToScene(columns->labelRect(4).center()).x(),
                 heatRow(0)->mapToScene(heatRow(0)->squareRect(4).center()).x());
        QCOMPARE(heatRow(0)->count(), grid.rows[0].cells.size());
        // Row 3, column 7 shows the whole part of that cell's score.
        QCOMPARE(heatRow(3)->score(7), grid.rows[3].cells[7].s.whole);
        QCOMPARE(labels->shownAverage(0), grid.rows[0].avg.text);
        QCOMPARE(labels->shownAverage(11), grid.collectiveAvg.text);
        // The spoken text pairs each name with its average as "name: average".
        QVERIFY(labels->spoken().contains(grid.rows[0].name + u": "_s + grid.rows[0].avg.text));
        // Only the last row, the family, is drawn as the collective row; the sky just above it is
        // not.
        QVERIFY(heatRow(11)->collective());
        QVERIFY(!heatRow(10)->collective());
        // Every average sits in one column, after the last day.
        QCOMPARE(labels->averageRect(0).x(), labels->averageRect(11).x());

        // Row 0, column 4 is the first member's fifth day, so the sheet title reads "Day 5".
        QPointer<QObject> sheet = openSheet(0, 4);
        QVERIFY(sheet);
        QCOMPARE(sheetText(sheet, u"sheetTitle"_s), u"Day 5 · Jul 2026"_s);
        QVERIFY(sheetText(sheet, u"sheetRow_predict"_s).contains(u"Prediction: "_s));
        // Escape closes the sheet; the QPointer turns null once the sheet object is destroyed,
        // which the retrying check waits for.
        QTest::keyClick(m_view.get(), Qt::Key_Escape);
        QTRY_VERIFY(!sheet);
    }

    void heatmapWithoutMedini()
    {
        const auto doc = documentOf(u"optional_absent"_s);
        ForecastViewModel model;
        model.setDocument(doc.get());
        m_view = std::make_unique<QQuickView>();
        QString error;
        // The Heatmap itself is the scene's root here, with no wrapping Item.
        auto *root = testsupport::showScene(*m_view,
                                            "Heatmap {\n"
                                            "  required property ForecastViewModel forecast\n"
                                            "  width: 600\n"
                                            "  grid: forecast ? forecast.monthCard.grid : null\n"
                                            "}\n",
                                            QSize(600, 400), {{u"forecast"_s, QVariant::fromValue(&model)}}, &error);
        QVERIFY2(root, qPrintable(error));
        const int members = int(doc->document().month().rows.size());
        auto *labels = qobject_cast<HeatLabels *>(item(u"heatLabels"_s));
        QVERIFY(labels);
        // Without a sky the labels hold the members plus the family only.
        QCOMPARE(labels->rowHeights().size(), members + 1);
        // The family label comes directly after the last member, at index `members`.
        QCOMPARE(labels->shownName(members).remove(QChar::LineSeparator), collective);
    }

    // The tab in the real application: the start state, switching spans
    // without asking again, a new month asking once, and a day's sheet.
    void forecastTab()
    {
        // The fake service answers every POST to the reveal path with the ten-member reading, and
        // the environment variable points the application at it; both are set before the
        // application starts.
        testsupport::FakeService fake;
        QVERIFY(fake.listen());
        fake.route("POST", KalvoraService::revealPath.toUtf8(),
                   testsupport::FakeReply::raw(200, testsupport::readingFixture(u"ten_members_en"_s)));
        qputenv("KALVORA_SERVICE_ORIGIN", fake.origin().toUtf8());
        {
            // The family is written in its own scope so this Family object is gone before the
            // application loads the same preferences.
            Family seed(&Preferences::instance());
            QVERIFY(settle(seed.put(Member(Family::newId(), u"Asha"_s, u"1984-07-01"_s))).ok());
            QVERIFY(settle(seed.put(Member(Family::newId(), u"Ravi"_s, u"1980-02-11"_s))).ok());
        }

        m_view = std::make_unique<QQuickView>();
        QVERIFY(testsupport::startRealApp(*m_view, QSize(1280, 900)));
        QTRY_VERIFY(KalvoraApp::instance().familyLoaded());
        // Tab 2 is the Forecast tab.
        KalvoraApp::instance().setTab(2);

        QTRY_VERIFY(item(u"monthCard"_s) && item(u"monthCard"_s)->isVisible());
        const QString today = KalvoraService::thisMonth();
        QCOMPARE(item(u"monthLabel"_s)->property("text").toString(), ForecastViewModel::monthLabel(today));
        QVERIFY(!item(u"todayButton"_s)->isVisible());
        QCOMPARE(item(u"spanSelector"_s)->property("currentIndex").toInt(), 0);
        const int asked = fake.countTo(KalvoraService::revealPath.toUtf8());
        // At least one reading must have been requested; the exact count is kept so later steps
        // can check that nothing more was asked.
        QVERIFY(asked >= 1);

        // Segment 1 is the year span; the year card replaces the month card, and the label shows
        // only the four-digit year.
        click(item(u"spanSegment1"_s));
        QTRY_VERIFY(item(u"yearCard"_s));
        QVERIFY(!item(u"monthCard"_s));
        QCOMPARE(item(u"monthLabel"_s)->property("text").toString(), today.left(4));
        click(item(u"spanSegment0"_s));
        QTRY_VERIFY(item(u"monthCard"_s));
        // Switching spans and back must not ask the service again.
        QCOMPARE(fake.countTo(KalvoraService::revealPath.toUtf8()), asked);

        // Another month is another reading.
        auto *model = m_view->rootObject()->findChild<ForecastViewModel *>();
        QVERIFY(model);
        model->setMonth(u"2026-07"_s);
        // A new month asks the service exactly once more.
        QTRY_COMPARE(fake.countTo(KalvoraService::revealPath.toUtf8()), asked + 1);
        QTRY_VERIFY(item(u"monthCard"_s) && item(u"monthCard"_s)->isVisible());
        QCOMPARE(item(u"monthLabel"_s)->property("text").toString(), u"Jul 2026"_s);
        // The test expects July 2026 to differ from the current month, so Today is offered here.
        QVERIFY(item(u"todayButton"_s)->isVisible());

        QPointer<QObject> sheet = openSheet(0, 4);
        QVERIFY(sheet);
        QCOMPARE(sheetText(sheet, u"sheetTitle"_s), u"Day 5 · Jul 2026"_s);
        QTest::keyClick(m_view.get(), Qt::Key_Escape);
        QTRY_VERIFY(!sheet);

        // Next steps from July to August; Today then returns the model to the current month and
        // hides its button again.
        click(item(u"nextButton"_s));
        QCOMPARE(item(u"monthLabel"_s)->property("text").toString(), u"Aug 2026"_s);
        click(item(u"todayButton"_s));
        QCOMPARE(model->month(), today);
        QTRY_VERIFY(!item(u"todayButton"_s)->isVisible());
        QTRY_VERIFY(item(u"monthCard"_s) && item(u"monthCard"_s)->isVisible());

        // The arrows stay where they are when Today appears, whatever the
        // span: two clicks on the same spot step twice.
        for (int span : {0, 1}) {
            click(item(u"spanSegment%1"_s.arg(span)));
            QTRY_COMPARE(model->span(), ForecastViewModel::Span(span));
            QTRY_VERIFY(!item(u"todayButton"_s)->isVisible());
            QQuickItem *next = item(u"nextButton"_s);
            // The spot is taken while Today is hidden and reused for both clicks.
            const QPoint at = next->mapToScene(QPointF(next->width() / 2, next->height() / 2)).toPoint();
            QSignalSpy frames(m_view.get(), &QQuickWindow::frameSwapped);
            QTest::mouseClick(m_view.get(), Qt::LeftButton, {}, at);
            // After the first step Today is shown, which must not move the next button away from
            // the spot.
            QTRY_VERIFY(item(u"todayButton"_s)->isVisible());
            // Laid out and drawn before the second click.
            frames.clear();
            QTRY_VERIFY(!frames.isEmpty());
            QTest::mouseClick(m_view.get(), Qt::LeftButton, {}, at);
            // Two clicks on the same spot step the month twice by the span's step size; shiftMonth
            // gives the expected month.
            QCOMPARE(model->month(),
                     KalvoraService::shiftMonth(today, 2 * ForecastViewModel::step(model->span())));
            // Today brings the month back before the next span is tried.
            click(item(u"todayButton"_s));
            QCOMPARE(model->month(), today);
        }
    }

    // With the reading at hand, the tab makes the card of the span it shows
    // and no other: the 50-year span chosen before the tab's first frame
    // never makes the month's heat map. The sheets below the window follow
    // the first frame, each in its place.
    void onlyTheSpanShownIsMade()
    {
        testsupport::FakeService fake;
        QVERIFY(fake.listen());
        fake.route("POST", KalvoraService::revealPath.toUtf8(),
                   testsupport::FakeReply::raw(200, testsupport::readingFixture(u"ten_members_en"_s)));
        qputenv("KALVORA_SERVICE_ORIGIN", fake.origin().toUtf8());
        {
            Family seed(&Preferences::instance());
            QVERIFY(settle(seed.put(Member(Family::newId(), u"Asha"_s, u"1984-07-01"_s))).ok());
        }
        m_view = std::make_unique<QQuickView>();
        QVERIFY(testsupport::startRealApp(*m_view, QSize(1280, 720)));
        QTRY_VERIFY(KalvoraApp::instance().familyLoaded());
        // Returns the item the screen loader currently shows, or null while nothing is loaded.
        const auto screen = [this] {
            QQuickItem *loader = item(u"screenLoader"_s);
            return loader ? loader->property("item").value<QQuickItem *>() : nullptr;
        };
        // Fetched once, so that the reading is in memory when the tab is built again.
        KalvoraApp::instance().setTab(2);
        // Visiting the tab once fetches the reading; leaving it, and waiting until the loaded
        // screen holds no ForecastViewModel, ensures the forecast screen has been torn down.
        QTRY_VERIFY(item(u"monthCard"_s) && item(u"monthCard"_s)->isVisible());
        KalvoraApp::instance().setTab(0);
        QTRY_VERIFY(screen() && !screen()->findChild<ForecastViewModel *>());

        bool monthMade = false;
        int sheetsAtFirstFrame = -1;
        QList<std::pair<QString, bool>> below;
        qint64 firstFrameAfter = -1;
        QElapsedTimer clock;
        // beforeSynchronizing fires before each frame is synchronised; a direct connection runs
        // the lambda at that moment, so it sees the scene just as it is about to be drawn.
        const auto hook = connect(
            m_view.get(), &QQuickWindow::beforeSynchronizing, this,
            [&] {
                // Set once any frame sees a month card, and never cleared.
                monthMade = monthMade || item(u"monthCard"_s);
                // Only the first frame that has the life column records the elapsed time, how many
                // life sheets exist, and which sections lie below the window.
                if (sheetsAtFirstFrame < 0 && item(u"lifeColumn"_s)) {
                    firstFrameAfter = clock.elapsed();
                    sheetsAtFirstFrame = countItems(m_view->rootObject(), u"lifeSheet_"_s);
                    below = testsupport::sectionsBelow(m_view->rootObject(), m_view->height());
                }
            },
            Qt::DirectConnection);
        // The lambda captures locals by reference, so the guard disconnects it before they go out
        // of scope.
        const auto unhook = qScopeGuard([&] { disconnect(hook); });
        clock.start();
        KalvoraApp::instance().setTab(2);
        // Also checked right after the tab is set, before any frame, in case the card is made
        // synchronously.
        monthMade = monthMade || item(u"monthCard"_s);
        auto *model = screen()->findChild<ForecastViewModel *>();
        QVERIFY(model);
        // The Life span is chosen straight after the tab is set, before its first frame.
        model->setSpan(ForecastViewModel::Life);
        const auto complete = [&] {
            const QVariant made = screen()->property("complete");
            // A screen without a "complete" property counts as complete.
            return !made.isValid() || made.toBool();
        };
        QTRY_VERIFY(complete() && item(u"lifeColumn"_s));
        // No frame, and no check made right after setTab, ever saw the month card.
        QVERIFY(!monthMade);
        // The sheets below the window are begun in the background; how far
        // they have got by the first frame depends on the machine's load, and
        // one still being made after a quarter of a second is finished at once.
        QVERIFY(sheetsAtFirstFrame >= 1);
        // Checked only when the first frame came within 200 ms, since a slower start may already
        // have finished the sections below the window.
        if (firstFrameAfter < 200) {
            QVERIFY(!below.isEmpty());
            for (const auto &[name, background] : std::as_const(below))
                QVERIFY2(background, qPrintable(name + u" made at once below the window"_s));
        }
        qreal bottom = -1;
        for (int i = 0; i < 4; ++i) {
            QQuickItem *sheet = item(u"lifeSheet_%1"_s.arg(i));
            QVERIFY(sheet && sheet->isVisible());
            // Each sheet's rectangle in scene coordinates must start below the previous sheet's
            // bottom, so the four sheets are stacked in order without overlap.
            const QRectF at = sheet->mapRectToScene(sheet->boundingRect());
            QVERIFY(at.top() > bottom);
            bottom = at.bottom();
            // Every sheet has 12 rows of 12 squares, one per year.
            QCOMPARE(countItems(sheet, u"heatRow_"_s), 12);
            for (int row = 0; row < 12; ++row)
                QCOMPARE(findItem(sheet, u"heatRow_%1"_s.arg(row))->property("count").toInt(), 12);
        }
    }
};

KALVORA_TEST_MAIN(TestForecastScreen)

#include "test_forecast_screen.moc"
