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
#include "screens/forecast/heat_labels.h"
#include "screens/forecast/heat_row.h"
#include "test_main.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QFontMetricsF>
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

    // The words around a heat map are set as the labels they stand for
    // would set them: wrapped, shrunk or cut at the same places, as tall,
    // and pixel for pixel alike, in any script. Names sit at the top of
    // their box; column labels are centred in the header's height.
    void labelsSetAsText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("column");
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("weight");
        const auto name = [](const char *tag, const QString &text, int lines = 2, int weight = 600) {
            QTest::newRow(tag) << text << false << lines << weight;
        };
        name("short", u"Asha Verma"_s);
        name("two lines", u"Meenakshi Sundaram"_s);
        name("cut after two lines", u"Meenakshi Sundaram Venkataraman Iyer"_s);
        name("one long word shrinks", u"Venkataramanarayanan"_s);
        name("too long to shrink enough", u"Venkataramanarayananswamigalu"_s);
        name("line break typed", u"Asha\nVerma"_s);
        name("cut at a typed break", u"Asha\nRavi\nVerma"_s);
        name("markup stays text", u"<b>Asha</b> <img src=x>"_s);
        name("family, bold, four lines", u"🌟 கூட்டு கல்வோரா மதிப்பெண் வரைபடம்"_s, 4, 800);
        name("shared sky", u"🌍 ବ୍ରହ୍ମାଣ୍ଡୀୟ ପାଣିପାଗ (ମେଦିନୀ)"_s, 4);
        name("Devanagari", u"मीनाक्षी सुंदरम वेंकटरमन"_s);
        const auto column = [](const char *tag, const QString &text) {
            QTest::newRow(tag) << text << true << 0 << 400;
        };
        column("day", u"7"_s);
        column("year", u"2031"_s);
        column("month shrinks", u"ഫെബ്രുവരി"_s);
        column("month in two words", u"ଜାନୁ ଆରୀ"_s);
    }
    void labelsSetAsText()
    {
        QFETCH(QString, text);
        QFETCH(bool, column);
        QFETCH(int, lines);
        QFETCH(int, weight);
        // As the heat map sets its names and its column labels.
        const int width = column ? 32 : 112;
        const int size = column ? 10 : 12;
        const int minimum = column ? 7 : 8;
        const qreal lineHeight = column ? 1 : HeatLabels::nameLineHeight;
        const qreal boxHeight = column ? 22.5 : 0;
        m_view = std::make_unique<QQuickView>();
        QString error;
        QQuickItem *root = testsupport::showScene(*m_view,
                                                  "Rectangle {\n"
                                                  "  id: scene\n"
                                                  "  required property string text\n"
                                                  "  required property int width_\n"
                                                  "  required property int size\n"
                                                  "  required property int weight\n"
                                                  "  required property int minimum\n"
                                                  "  required property real lineHeight_\n"
                                                  "  required property int lines\n"
                                                  "  required property real boxHeight\n"
                                                  "  color: \"black\"\n"
                                                  "  FitLabel {\n"
                                                  "    objectName: \"label\"\n"
                                                  "    width: scene.width_\n"
                                                  "    text: scene.text\n"
                                                  "    color: \"white\"\n"
                                                  "    size: scene.size\n"
                                                  "    weight: scene.weight\n"
                                                  "    minimumSize: scene.minimum\n"
                                                  "    lineHeight: scene.lineHeight_\n"
                                                  "    Component.onCompleted: {\n"
                                                  "      if (scene.lines > 0) { maximumLineCount = scene.lines; elide = Text.ElideRight }\n"
                                                  "      if (scene.boxHeight > 0) {\n"
                                                  "        height = scene.boxHeight\n"
                                                  "        horizontalAlignment = Text.AlignHCenter\n"
                                                  "        verticalAlignment = Text.AlignVCenter\n"
                                                  "      }\n"
                                                  "    }\n"
                                                  "  }\n"
                                                  "}\n",
                                                  QSize(140, 100),
                                                  {{u"text"_s, text},
                                                   {u"width_"_s, width},
                                                   {u"size"_s, size},
                                                   {u"weight"_s, weight},
                                                   {u"minimum"_s, minimum},
                                                   {u"lineHeight_"_s, lineHeight},
                                                   {u"lines"_s, lines},
                                                   {u"boxHeight"_s, boxHeight}},
                                                  &error);
        QVERIFY2(root, qPrintable(error));
        QQuickItem *label = item(u"label"_s);
        QVERIFY(label);

        QFont font;
        font.setPixelSize(size);
        font.setWeight(QFont::Weight(weight));
        LaidText::Style style;
        if (lines > 0)
            style.maximumLines = lines;
        style.minimumPixelSize = minimum;
        style.lineHeight = lineHeight;
        style.alignment = column ? Qt::AlignHCenter : Qt::AlignLeft;
        const LaidText laid = LaidText::label(text, font, width, style);
        QCOMPARE(laid.lines, label->property("lineCount").toInt());
        QCOMPARE(laid.truncated, label->property("truncated").toBool());
        QCOMPARE(laid.pixelSize, label->property("font").value<QFont>().pixelSize());
        QCOMPARE(laid.size.height(), label->implicitHeight());

        const QImage drawn = m_view->grabWindow().convertToFormat(QImage::Format_RGB32);
        QImage painted(drawn.size(), QImage::Format_RGB32);
        painted.fill(Qt::black);
        {
            QPainter painter(&painted);
            painter.setPen(Qt::white);
            const QPointF at(0, column ? (boxHeight - laid.size.height()) / 2 : 0);
            for (const QGlyphRun &run : laid.glyphs)
                painter.drawGlyphRun(at, run);
        }
        // A cut line may give up a letter more or less to its ellipsis; it
        // still ends in one and keeps within the line.
        int compared = drawn.height();
        if (laid.truncated) {
            QVERIFY(laid.shown.endsWith(QChar(0x2026)));
            const QString lastLine = laid.shown.section(QChar::LineSeparator, -1);
            QFont shrunk = font;
            shrunk.setPixelSize(laid.pixelSize);
            QVERIFY(QFontMetricsF(shrunk).horizontalAdvance(lastLine) <= width);
            compared = int(laid.size.height() * (lines - 1) / lines);
        }
        int differing = 0;
        for (int y = 0; y < compared; ++y)
            for (int x = 0; x < drawn.width(); ++x)
                differing += qAbs(qGray(drawn.pixel(x, y)) - qGray(painted.pixel(x, y))) > 8;
        QVERIFY2(differing == 0, qPrintable(u"%1 pixels differ"_s.arg(differing)));
    }

    // A label set before is found kept, but only while everything that sets
    // it is the same.
    void labelsKeptByAllThatSetsThem_data()
    {
        QTest::addColumn<QString>("changed");
        QTest::addColumn<bool>("afresh");
        QTest::newRow("nothing") << u""_s << false;
        for (const QString &what : {u"width"_s, u"size"_s, u"weight"_s, u"lines"_s, u"smallest size"_s,
                                    u"line height"_s, u"alignment"_s, u"text"_s})
            QTest::newRow(qPrintable(what)) << what << true;
    }
    void labelsKeptByAllThatSetsThem()
    {
        QFETCH(QString, changed);
        QFETCH(bool, afresh);
        // Words of their own in each row, so that no row finds another's.
        QString text = u"Meenakshi Sundaramoorthy Venkataraman "_s + QLatin1String(QTest::currentDataTag());
        QFont font;
        font.setPixelSize(12);
        font.setWeight(QFont::DemiBold);
        qreal width = 112;
        LaidText::Style style;
        style.maximumLines = 2;
        style.minimumPixelSize = 8;
        style.lineHeight = HeatLabels::nameLineHeight;
        const LaidText first = LaidText::label(text, font, width, style);

        if (changed == u"width")
            width = 90;
        else if (changed == u"size")
            font.setPixelSize(11);
        else if (changed == u"weight")
            font.setWeight(QFont::ExtraBold);
        else if (changed == u"lines")
            style.maximumLines = 3;
        else if (changed == u"smallest size")
            style.minimumPixelSize = 7;
        else if (changed == u"line height")
            style.lineHeight = 1;
        else if (changed == u"alignment")
            style.alignment = Qt::AlignHCenter;
        else if (changed == u"text")
            text += u'!';
        const int before = LaidText::labelsSet();
        const LaidText again = LaidText::label(text, font, width, style);
        QCOMPARE(LaidText::labelsSet() - before, afresh ? 1 : 0);
        if (!afresh) {
            QCOMPARE(again.shown, first.shown);
            QCOMPARE(again.size, first.size);
            QVERIFY(again.glyphs == first.glyphs);
        }
    }

    // The names are the same on every map of a reading: their picture is
    // painted once and shown by every map.
    void namesPaintedOnceForEveryMap()
    {
        const int before = HeatLabels::namePicturesPainted();
        QQuickItem *root = showMonth(u"en"_s,
                                     "Column {\n"
                                     "  id: maps\n"
                                     "  required property ForecastViewModel forecast\n"
                                     "  Heatmap { objectName: \"month\"; width: maps.width; grid: maps.forecast.monthCard.grid }\n"
                                     "  Heatmap { objectName: \"year\"; width: maps.width; grid: maps.forecast.yearCard.grid }\n"
                                     "}\n",
                                     QSize(mapWidthAt1280, 900));
        QVERIFY(root);
        const QImage shot = m_view->grabWindow();
        QCOMPARE(HeatLabels::namePicturesPainted() - before, 1);

        // Both maps show the names, in the same pixels.
        auto *month = findItem(item(u"month"_s), u"heatLabels"_s);
        auto *year = findItem(item(u"year"_s), u"heatLabels"_s);
        QVERIFY(month && year);
        const auto namesOf = [&](QQuickItem *labels) {
            return shot.copy(labels->mapRectToScene(QRectF(0, 0, 118, labels->height())).toAlignedRect());
        };
        const QImage monthNames = namesOf(month);
        QVERIFY(monthNames == namesOf(year));
        // And they are drawn: the column is not all one colour.
        const QRgb ground = monthNames.pixel(0, 0);
        bool drawn = false;
        for (int y = 0; y < monthNames.height() && !drawn; ++y)
            for (int x = 0; x < monthNames.width() && !drawn; ++x)
                drawn = monthNames.pixel(x, y) != ground;
        QVERIFY(drawn);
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
        auto *labels = qobject_cast<HeatLabels *>(item(u"heatLabels"_s));
        QVERIFY(labels);
        const QList<qreal> heights = labels->rowHeights();
        QCOMPARE(heights.size(), rows);
        qreal top = 0;
        for (int i = 0; i < rows; ++i) {
            auto *cells = item(u"heatRow_%1"_s.arg(i));
            QVERIFY(cells);
            const QString text = labels->shownName(i);
            // Member names are what the user typed and may be cut at two
            // lines; the rows the map names itself never are.
            if (i >= rows - 2)
                QVERIFY2(!labels->nameTruncated(i), qPrintable(text));
            const QRectF name = labels->nameRect(i);
            QVERIFY2(name.top() >= top && name.bottom() <= top + heights[i] + 0.5, qPrintable(text));
            QVERIFY2(name.width() <= 118, qPrintable(text));
            // The squares and the average share the name's row.
            const QPointF rowTop = labels->mapToScene(QPointF(0, top));
            QCOMPARE(cells->mapToScene({}).y(), rowTop.y());
            QCOMPARE(cells->height(), heights[i]);
            const QRectF avg = labels->averageRect(i);
            QCOMPARE(labels->mapToScene(avg.center()).y(), rowTop.y() + heights[i] / 2);
            top += heights[i];
        }
        QCOMPARE(labels->height(), top);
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
        auto *labels = qobject_cast<HeatLabels *>(item(u"heatLabels"_s));
        auto *header = item(u"heatAvgHeader"_s);
        QVERIFY(labels && header && header->isVisible());
        const QRectF first = labels->mapRectToScene(labels->averageRect(0));
        const QRectF last = labels->mapRectToScene(labels->averageRect(11));
        for (const QRectF &avg : {header->mapRectToScene(header->boundingRect()), first, last}) {
            QVERIFY(!avg.isEmpty());
            QVERIFY(avg.right() <= right + 0.5);
            // Not under the scrolling squares either.
            QVERIFY(avg.left() >= flick->mapToScene({flick->width(), 0}).x() - 0.5);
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
