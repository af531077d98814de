// How the Forecast tab's pieces fit their texts and their place: heat-map
// rows as tall as their names in any language, the averages always in view
// while the squares scroll sideways (also with Shift and the wheel), and a
// span selector that keeps its size and its rounded shape.

#include "fake_service.h"
#include "i18n/i18n.h"
#include "i18n/i18n_state.h"
#include "offscreen_scene.h"
#include "quick_items.h"
#include "reading/heatmap_model.h"
#include "reading/reading_model.h"
#include "screens/forecast/forecast_view_model.h"
#include "screens/forecast/heat_row.h"
#include "test_main.h"

#include <QFile>
#include <QImage>
#include <QQuickItem>
#include <QQuickView>
#include <QTest>
#include <QWheelEvent>

#include <memory>
#include <optional>

using namespace Qt::StringLiterals;
using testsupport::findItem;

namespace {

std::unique_ptr<ReadingModel> documentOf(const QString &fixture)
{
    auto model = std::make_unique<ReadingModel>();
    model->setJson(QString::fromUtf8(testsupport::readingFixture(fixture)));
    return model;
}

// The width of the month map in a 1280-pixel window: the window less the
// rail and its divider, the page's margins and the card's padding.
constexpr int mapWidthAt1280 = 1280 - 81 - 32 - 32;

} // namespace

class TestForecastLayout : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QQuickView> m_view;
    std::unique_ptr<ReadingModel> m_document;
    std::unique_ptr<ForecastViewModel> m_forecast;

    QQuickItem *item(const QString &name) const { return findItem(m_view->rootObject(), name); }

    // The month of the ten-member reading in `lang`, drawn by `qml`, whose
    // root has the property forecast.
    QQuickItem *showMonth(const QString &lang, const QByteArray &qml, QSize size)
    {
        I18n::instance().applyLang(lang);
        m_document = documentOf(u"ten_members_en"_s);
        m_forecast = std::make_unique<ForecastViewModel>();
        m_forecast->setMonth(u"2026-07"_s);
        m_forecast->setDocument(m_document.get());
        m_view = std::make_unique<QQuickView>();
        QString error;
        QQuickItem *root = testsupport::showScene(*m_view, qml, size,
                                                  {{u"forecast"_s, QVariant::fromValue(m_forecast.get())}}, &error);
        if (!root)
            qWarning().noquote() << error;
        return root;
    }

    // Turns the wheel over `point` of `over`, its middle by default.
    void wheel(QQuickItem *over, Qt::KeyboardModifiers modifiers, std::optional<QPointF> point = {})
    {
        const QPointF at = over->mapToScene(point.value_or(QPointF(over->width() / 2, over->height() / 2)));
        QWheelEvent event(at, m_view->mapToGlobal(at.toPoint()), QPoint(), QPoint(0, -120), Qt::NoButton,
                          modifiers, Qt::NoScrollPhase, false);
        QGuiApplication::sendEvent(m_view.get(), &event);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QFile file(testsupport::sourceDir() + u"/assets/i18n.json"_s);
        QVERIFY(file.open(QIODevice::ReadOnly));
        loadCatalog(file.readAll());
    }

    void cleanup()
    {
        m_view.reset();
        m_forecast.reset();
        m_document.reset();
        I18n::instance().applyLang(u"en"_s);
    }

    // Every row is as tall as its name, whose words wrap or shrink rather
    // than being cut; squares and averages share the name's row.
    void rowsFitTheirNames_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<int>("width");
        for (const QString &lang : {u"en"_s, u"ta"_s, u"ml"_s, u"or"_s, u"sa"_s})
            QTest::addRow("%s", qPrintable(lang)) << lang << mapWidthAt1280;
        QTest::newRow("ta narrow") << u"ta"_s << 600;
    }
    void rowsFitTheirNames()
    {
        QFETCH(QString, lang);
        QFETCH(int, width);
        QQuickItem *root = showMonth(lang,
                                     "Heatmap {\n"
                                     "  required property ForecastViewModel forecast\n"
                                     "  grid: forecast.monthCard.grid\n"
                                     "}\n",
                                     QSize(width, 700));
        QVERIFY(root);
        const int rows = m_forecast->monthCard().grid->rowCount();
        QCOMPARE(rows, 12);
        for (int i = 0; i < rows; ++i) {
            auto *name = item(u"heatName_%1"_s.arg(i));
            auto *cells = item(u"heatRow_%1"_s.arg(i));
            auto *avg = item(u"heatAvg_%1"_s.arg(i));
            QVERIFY(name && cells && avg);
            const QString text = name->property("text").toString();
            // Member names are what the user typed and may be cut at two
            // lines; the rows the map names itself never are.
            if (i >= rows - 2)
                QVERIFY2(!name->property("truncated").toBool(), qPrintable(text));
            QQuickItem *nameRow = name->parentItem();
            QVERIFY2(nameRow->height() >= name->property("implicitHeight").toReal(), qPrintable(text));
            QVERIFY2(name->y() >= 0 && name->y() + name->height() <= nameRow->height() + 0.5, qPrintable(text));
            QCOMPARE(cells->mapToScene({}).y(), nameRow->mapToScene({}).y());
            QCOMPARE(cells->height(), nameRow->height());
            const qreal avgMiddle = avg->mapToScene({0, avg->height() / 2}).y();
            QCOMPARE(avgMiddle, nameRow->mapToScene({0, nameRow->height() / 2}).y());
        }
    }

    // A map wider than its place keeps the averages in view at the right,
    // like the names at the left, and shows that it scrolls.
    void averagesStayInView_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("1280-pixel window") << mapWidthAt1280;
        QTest::newRow("narrow") << 600;
    }
    void averagesStayInView()
    {
        QFETCH(int, width);
        QQuickItem *root = showMonth(u"en"_s,
                                     "Heatmap {\n"
                                     "  required property ForecastViewModel forecast\n"
                                     "  grid: forecast.monthCard.grid\n"
                                     "}\n",
                                     QSize(width, 700));
        QVERIFY(root);
        auto *flick = item(u"heatFlick"_s);
        QVERIFY(flick);
        QVERIFY(flick->property("contentWidth").toReal() > flick->width());
        const qreal right = root->mapToScene({root->width(), 0}).x();
        for (const QString &name : {u"heatAvgHeader"_s, u"heatAvg_0"_s, u"heatAvg_11"_s}) {
            auto *avg = item(name);
            QVERIFY2(avg && avg->isVisible(), qPrintable(name));
            QVERIFY2(avg->mapToScene({avg->width(), 0}).x() <= right + 0.5, qPrintable(name));
            // Not under the scrolling squares either.
            QVERIFY2(avg->mapToScene({}).x() >= flick->mapToScene({flick->width(), 0}).x() - 0.5, qPrintable(name));
        }
        auto *bar = item(u"heatScrollBar"_s);
        QVERIFY(bar && bar->isVisible());
        auto *handle = bar->property("contentItem").value<QQuickItem *>();
        QVERIFY(handle);
        QVERIFY(handle->opacity() > 0);
        // The bar has a place of its own below the last row.
        QVERIFY(bar->mapToScene({}).y() >= item(u"heatRow_11"_s)->mapToScene({0, item(u"heatRow_11"_s)->height()}).y() - 0.5);
        QVERIFY(bar->mapToScene({0, bar->height()}).y() <= root->mapToScene({0, root->height()}).y() + 0.5);
    }

    // The wheel with Shift moves the squares sideways and leaves the page
    // where it is; the plain wheel scrolls the page.
    void shiftWheel_data()
    {
        QTest::addColumn<bool>("shift");
        QTest::newRow("shift") << true;
        QTest::newRow("plain") << false;
    }
    void shiftWheel()
    {
        QFETCH(bool, shift);
        QQuickItem *root = showMonth(u"en"_s,
                                     "Flickable {\n"
                                     "  id: page\n"
                                     "  objectName: \"page\"\n"
                                     "  required property ForecastViewModel forecast\n"
                                     "  contentWidth: width\n"
                                     "  contentHeight: map.height + 2000\n"
                                     "  Heatmap {\n"
                                     "    id: map\n"
                                     "    width: page.width\n"
                                     "    grid: page.forecast.monthCard.grid\n"
                                     "  }\n"
                                     "}\n",
                                     QSize(600, 400));
        QVERIFY(root);
        auto *flick = item(u"heatFlick"_s);
        QVERIFY(flick);
        auto *row = qobject_cast<HeatRow *>(item(u"heatRow_2"_s));
        QVERIFY(row);
        wheel(row, shift ? Qt::ShiftModifier : Qt::NoModifier, row->squareRect(3).center());
        if (shift) {
            QTRY_VERIFY(flick->property("contentX").toReal() > 0);
            QCOMPARE(root->property("contentY").toReal(), 0.0);
        } else {
            QTRY_VERIFY(root->property("contentY").toReal() > 0);
            QCOMPARE(flick->property("contentX").toReal(), 0.0);
        }
        // Many turns stop at the end of the squares.
        for (int i = 0; i < 40 && shift; ++i)
            wheel(flick, Qt::ShiftModifier);
        if (shift)
            QTRY_COMPARE(flick->property("contentX").toReal(),
                         flick->property("contentWidth").toReal() - flick->width());
    }

    // The segments keep one width, that of the widest label in either
    // weight, whichever is chosen.
    void spanSegmentsKeepTheirWidth_data()
    {
        QTest::addColumn<QString>("lang");
        for (const QString &lang : {u"en"_s, u"ta"_s, u"te"_s, u"ml"_s, u"sa"_s})
            QTest::addRow("%s", qPrintable(lang)) << lang;
    }
    void spanSegmentsKeepTheirWidth()
    {
        QFETCH(QString, lang);
        QQuickItem *root = showMonth(lang,
                                     "Item {\n"
                                     "  id: scene\n"
                                     "  required property ForecastViewModel forecast\n"
                                     "  HudSegmented {\n"
                                     "    objectName: \"selector\"\n"
                                     "    segmentName: \"spanSegment\"\n"
                                     "    checkMark: false\n"
                                     "    model: scene.forecast.segments\n"
                                     "  }\n"
                                     "  Text { objectName: \"bold\"; font.pixelSize: Theme.type.bodyLarge; font.weight: 700 }\n"
                                     "}\n",
                                     QSize(700, 100));
        QVERIFY(root);
        auto *selector = item(u"selector"_s);
        auto *bold = item(u"bold"_s);
        QVERIFY(selector && bold);
        QList<qreal> widths;
        for (int i = 0; i < 3; ++i) {
            auto *segment = item(u"spanSegment%1"_s.arg(i));
            QVERIFY(segment);
            widths << segment->width();
            bold->setProperty("text", segment->property("label"));
            QVERIFY(segment->width() >= bold->implicitWidth());
        }
        const qreal width = selector->width();
        for (int chosen : {1, 2, 0}) {
            selector->setProperty("currentIndex", chosen);
            // Rows and buttons settle their sizes when the frame is drawn.
            QTest::qWait(100);
            QCOMPARE(selector->width(), width);
            for (int i = 0; i < 3; ++i)
                QCOMPARE(item(u"spanSegment%1"_s.arg(i))->width(), widths[i]);
        }
    }

    // The chosen end segment is filled inside the pill's rounded end, not
    // out to the square corner.
    void spanFillKeepsToThePill_data()
    {
        QTest::addColumn<int>("chosen");
        QTest::newRow("first") << 0;
        QTest::newRow("last") << 2;
    }
    void spanFillKeepsToThePill()
    {
        QFETCH(int, chosen);
        QQuickItem *root = showMonth(u"en"_s,
                                     "Rectangle {\n"
                                     "  id: scene\n"
                                     "  required property ForecastViewModel forecast\n"
                                     "  color: \"black\"\n"
                                     "  HudSegmented {\n"
                                     "    objectName: \"selector\"\n"
                                     "    x: 10; y: 10\n"
                                     "    checkMark: false\n"
                                     "    model: scene.forecast.segments\n"
                                     "    currentIndex: " +
                                         QByteArray::number(chosen) +
                                         "\n"
                                         "  }\n"
                                         "}\n",
                                     QSize(600, 80));
        QVERIFY(root);
        auto *selector = item(u"selector"_s);
        QVERIFY(selector);
        QTest::qWait(300); // the fill's colour animation
        const QImage image = m_view->grabWindow();
        const qreal dpr = image.devicePixelRatio();
        const QPointF corner = chosen == 0 ? QPointF(12, 12) : QPointF(10 + selector->width() - 2, 12);
        const QColor pixel = image.pixelColor((corner * dpr).toPoint());
        QCOMPARE(pixel.name(), u"#000000"_s);
        // Inside the pill the fill shows.
        const QPointF inside = chosen == 0 ? QPointF(10 + selector->height() / 2, 10 + selector->height() / 2)
                                           : QPointF(10 + selector->width() - selector->height() / 2,
                                                     10 + selector->height() / 2);
        QVERIFY(image.pixelColor((inside * dpr).toPoint()).name() != u"#000000"_s);
    }
};

KALVORA_TEST_MAIN(TestForecastLayout)

#include "test_forecast_layout.moc"
