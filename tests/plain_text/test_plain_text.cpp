// Words from outside (the family's names, every text of the reading
// service's answer) are shown as written: a name such as
// "<b>Asha</b><img src=...>" is drawn with its brackets, never bold, and the
// image it names is never fetched. The real application in an offscreen
// window shows a family and a reading whose texts all carry that markup,
// with the image pointing at the fake service, which logs every request.

#include "api/kalvora_service.h"
#include "fake_service.h"
#include "kalvora_app.h"
#include "outcome.h"
#include "quick_items.h"
#include "reading/sheets.h"
#include "screens/forecast/forecast_view_model.h"
#include "screens/forecast/heat_labels.h"
#include "screens/forecast/heat_row.h"
#include "screens/kalvora/chart_lines.h"
#include "store/business.h"
#include "store/family.h"
#include "store/member.h"
#include "storage/preferences.h"
#include "test_main.h"
#include "widgets/laid_label.h"

#include <QPointer>
#include <QQuickItem>
#include <QQuickView>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>

using namespace Qt::StringLiterals;
using testsupport::FakeReply;
using testsupport::FakeService;
using testsupport::findItem;
using testsupport::settle;
using Json = nlohmann::ordered_json;

namespace {

// Where the markup's img points; a request for this path would mean an image from outside was
// loaded.
const QByteArray beaconPath = "/beacon.png";

// Texts of the answer that some view shows, by key, wherever they sit.
const std::set<std::string> shownKeys = {
    "name", "note", "collective_note", "lagna", "nakshatra", "head", "value", "tip", "remedy",
    "predict", "do", "dont", "why", "label", "chall", "mixed", "fav", "strong",
};

// Walks the document depth first and appends the markup to string values whose key is in
// shownKeys; a string held directly in an array has no key and is left alone, which is why
// markedReading treats the paragraphs and the first discipline separately.
void addMarkup(Json &node, const std::string &markup)
{
    if (node.is_object()) {
        for (auto it = node.begin(); it != node.end(); ++it) {
            if (it.value().is_string() && shownKeys.count(it.key()))
                it.value() = it.value().get<std::string>() + markup;
            else
                addMarkup(it.value(), markup);
        }
    } else if (node.is_array()) {
        for (Json &item : node)
            addMarkup(item, markup);
    }
}

// Moves a value to a new key; nothing happens when the object lacks the key or is not an object.
// In an ordered_json object the moved key ends up last.
void renameKey(Json &object, const std::string &from, const std::string &to)
{
    if (!object.is_object() || !object.contains(from))
        return;
    object[to] = object[from];
    object.erase(from);
}

// The reading with markup after every shown text, the paragraphs of the
// written reading and the first discipline's name (a styled matrix label).
Json markedReading(const std::string &markup)
{
    // The fixture reading with three members.
    Json doc = Json::parse(testsupport::readingFixture(u"three_members_vaastu_en"_s).toStdString());
    addMarkup(doc, markup);
    // Paragraphs are plain strings in an array, which addMarkup skips.
    for (Json &para : doc["reading"])
        para = para.get<std::string>() + markup;
    Json &fam = doc["fam"];
    // The discipline's name is also a key in the collective matrix and in each member's disc, so
    // those keys are renamed too and still match.
    const std::string discipline = fam["disciplines"][0].get<std::string>();
    const std::string marked = discipline + markup;
    fam["disciplines"][0] = marked;
    renameKey(fam["collective_matrix"], discipline, marked);
    for (Json &member : fam["members"])
        renameKey(member["disc"], discipline, marked);
    return doc;
}

// get<std::string> throws when the value is not a string.
QString text(const Json &value)
{
    return QString::fromStdString(value.get<std::string>());
}

// One Text item of the window, as it stands.
struct Shown {
    // The text as the item holds it.
    QString text;
    // Text.textFormat, compared with the two constants below.
    int format = 0;
    // Where the item sits, from describe().
    QString where;
};

// Collects the nearest four named items, counting the item itself, outermost first, then adds the
// class name, as in "card/title (QQuickText)".
QString describe(const QQuickItem *item)
{
    QStringList names;
    for (const QQuickItem *at = item; at && names.size() < 4; at = at->parentItem())
        if (!at->objectName().isEmpty())
            names.prepend(at->objectName());
    return names.join(u'/') + u" ("_s + QString::fromUtf8(item->metaObject()->className()) + u')';
}

// Values of Text.textFormat.
constexpr int plainText = 0;
// Text.StyledText; 0 above is Text.PlainText.
constexpr int styledText = 4;

// Walks every item depth first; the three custom items are recorded as plain text, with what a
// screen reader would hear.
void collectTexts(QQuickItem *item, QList<Shown> &out)
{
    // The test by class name also takes subclasses of QQuickText.
    if (item->inherits("QQuickText"))
        out.append({item->property("text").toString(), item->property("textFormat").toInt(), describe(item)});
    // A heat map's names and a member's chart lines are drawn as plain
    // text; a screen reader reads them in full.
    if (auto *labels = qobject_cast<HeatLabels *>(item))
        out.append({labels->spoken(), plainText, describe(item)});
    if (auto *lines = qobject_cast<ChartLines *>(item))
        out.append({lines->spoken(), plainText, describe(item)});
    if (auto *label = qobject_cast<LaidLabel *>(item))
        out.append({label->text(), plainText, describe(item)});
    for (QQuickItem *child : item->childItems())
        collectTexts(child, out);
}

} // namespace

// One real application in an offscreen window, started once for every view, with the fake service
// standing in for the reading service.
class TestPlainText : public QObject {
    Q_OBJECT

    std::unique_ptr<FakeService> m_fake;
    std::unique_ptr<QQuickView> m_view;
    Json m_doc;
    QString m_markup;

    QQuickItem *item(const QString &name) const { return findItem(m_view->contentItem(), name); }
    // Zero width counts as not shown, since the item has not been laid out.
    bool shown(const QString &name) const
    {
        const QQuickItem *found = item(name);
        return found && found->isVisible() && found->width() > 0;
    }
    // Waits until the target is shown, then clicks its centre.
    void click(const QString &name)
    {
        QTRY_VERIFY2(shown(name), qPrintable(name));
        QQuickItem *target = item(name);
        const QPoint at = target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint();
        QTest::mouseClick(m_view.get(), Qt::LeftButton, {}, at);
    }

    // True when there is no loader, no screen, or a screen without a "complete" property; only an
    // explicit false waits.
    bool complete() const
    {
        const QQuickItem *loader = item(u"screenLoader"_s);
        const auto *screen = loader ? loader->property("item").value<QQuickItem *>() : nullptr;
        const QVariant made = screen ? screen->property("complete") : QVariant();
        return !made.isValid() || made.toBool();
    }

    void showSpan(ForecastViewModel::Span span)
    {
        KalvoraApp::instance().goToTab(KalvoraApp::ForecastTab);
        // The view model exists only once the tab is built, so it is waited for before its span is
        // set.
        QTRY_VERIFY(m_view->rootObject()->findChild<ForecastViewModel *>());
        m_view->rootObject()->findChild<ForecastViewModel *>()->setSpan(span);
    }

    // Brings up one view of the application; `shut` is what closes it again.
    void showView(const QString &view, std::function<void()> &shut)
    {
        KalvoraApp &app = KalvoraApp::instance();
        if (view == u"family") {
            app.goToTab(KalvoraApp::FamilyTab);
            QTRY_VERIFY(shown(u"memberTile_0"_s));
            // Opening the drop-down brings its entries into the window; Escape closes it again.
            click(u"alignDropDown"_s);
            QTRY_VERIFY(shown(u"alignEntry_0"_s));
            shut = [this] { QTest::keyClick(m_view.get(), Qt::Key_Escape); };
        } else if (view == u"reading") {
            app.goToTab(KalvoraApp::KalvoraTab);
            QTRY_VERIFY(shown(u"vaastuCard"_s) && shown(u"businessCard"_s) && shown(u"readingCard"_s));
        } else if (view == u"pillar sheet" || view == u"forecast sheet") {
            const bool pillar = view == u"pillar sheet";
            if (pillar)
                app.goToTab(KalvoraApp::KalvoraTab);
            else
                showSpan(ForecastViewModel::Month);
            // The spy is made before the click so the sheet's opened signal is caught.
            QSignalSpy opened(Sheets::instance(), &Sheets::opened);
            if (pillar) {
                click(u"memberScore"_s);
            } else {
                QTRY_VERIFY(shown(u"heatRow_0"_s));
                auto *row = qobject_cast<HeatRow *>(item(u"heatRow_0"_s));
                // More than four squares are needed, since square 4 is clicked.
                QVERIFY(row && row->count() > 4);
                QTest::mouseClick(m_view.get(), Qt::LeftButton, {},
                                  row->mapToScene(row->squareRect(4).center()).toPoint());
            }
            QTRY_COMPARE(opened.size(), 1);
            // QPointer turns null if the sheet is destroyed, which shut accepts as closed.
            QPointer<QObject> sheet = opened.first().first().value<QObject *>();
            QTRY_VERIFY(sheet && sheet->property("opened").toBool());
            shut = [this, sheet] {
                QTest::keyClick(m_view.get(), Qt::Key_Escape);
                QTRY_VERIFY(!sheet || !sheet->property("visible").toBool());
            };
        } else {
            // "month" gives 0, "year" 1 and any other view 2, each waiting for the card that shows
            // the span is drawn.
            const int span = view == u"month" ? 0 : view == u"year" ? 1 : 2;
            const QString card = span == 0 ? u"monthCard"_s : span == 1 ? u"yearCard"_s : u"lifeColumn"_s;
            showSpan(ForecastViewModel::Span(span));
            QTRY_VERIFY(shown(card) && shown(u"heatLabels"_s));
        }
        // Every part of the page made (those below the window follow the
        // first frame), and drawn once, so that every text has been laid out.
        QTRY_VERIFY(complete());
        (void)m_view->grabWindow();
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_fake = std::make_unique<FakeService>();
        QVERIFY(m_fake->listen());
        // The markup is bold tags and an img whose source is the fake's origin followed by
        // /beacon.png, so a fetch would show in the fake's log.
        m_markup = u"<b>B</b><img src=\"%1%2\">"_s.arg(m_fake->origin(), QString::fromUtf8(beaconPath));
        m_doc = markedReading(m_markup.toStdString());
        m_fake->route("POST", KalvoraService::revealPath.toUtf8(),
                      FakeReply::raw(200, QByteArray::fromStdString(m_doc.dump())));
        // Must be set before the application starts so it talks to the fake.
        qputenv("KALVORA_SERVICE_ORIGIN", m_fake->origin().toUtf8());

        // Stored before the start, as a family the user saved earlier.
        {
            // A separate Family over the shared preferences, saved and dropped before the
            // application reads them.
            Family seed(&Preferences::instance());
            const QStringList names{u"Asha"_s, u"Ravi"_s};
            // Dates follow the index: member 0 is born "1980-04-10", member 1 "1981-04-11".
            for (int i = 0; i < names.size(); ++i)
                QVERIFY(settle(seed.put(Member(u"m%1"_s.arg(i), names[i] + m_markup, u"198%1-04-1%1"_s.arg(i))))
                            .ok());
            QVERIFY(settle(seed.setBusiness(Business(u"Shop"_s + m_markup, u"9123456780"_s, {}, {}, {}, 1))).ok());
        }
        m_view = std::make_unique<QQuickView>();
        QVERIFY(testsupport::startRealApp(*m_view, QSize(1280, 1600)));
        QTRY_VERIFY(KalvoraApp::instance().familyLoaded());
        // Exactly the two stored members are loaded.
        QCOMPARE(KalvoraApp::instance().family()->memberCount(), 2);
    }

    void cleanupTestCase()
    {
        // The view goes before the fake it was talking to.
        m_view.reset();
        m_fake.reset();
    }

    // Each view: every Text that holds the markup shows it as plain text
    // (or, where the view styles its own words, holds it escaped), and the
    // named outside texts are really among those shown.
    void markupShownAsWritten_data()
    {
        QTest::addColumn<QString>("view");
        QTest::addColumn<QStringList>("outside");

        const Json &fam = m_doc["fam"];
        const Json &member = fam["members"][0];
        const Json &biz = m_doc["biz_align"];
        // At least one business section must carry a tip.
        QStringList tips;
        for (const Json &line : biz["sections"])
            if (line.contains("tip"))
                tips.append(text(line["tip"]));
        QVERIFY(!tips.isEmpty());
        QString remedy;
        // The remedy comes from the first member with a vaastu dosha.
        for (const Json &m : fam["members"])
            if (!m["vaastu_doshas"].empty() && remedy.isEmpty())
                remedy = text(m["vaastu_doshas"][0]["remedy"]);

        QTest::newRow("family tab") << u"family"_s << QStringList{u"Asha"_s + m_markup, u"Ravi"_s + m_markup};
        QTest::newRow("reading") << u"reading"_s
                                 << QStringList{text(member["name"]),         text(member["note"]),
                                                text(member["chart"]["lagna"]), text(fam["collective_note"]),
                                                text(m_doc["reading"][0]),     text(fam["disciplines"][0]),
                                                text(biz["head"]),             text(biz["sections"][0]["value"]),
                                                tips.first(),                  remedy};
        QTest::newRow("pillar sheet") << u"pillar sheet"_s
                                      << QStringList{text(member["name"]),
                                                     text(m_doc["pill_help"]["pillars"]["Health"]["remedy"])};
        QTest::newRow("month") << u"month"_s << QStringList{text(m_doc["fc"]["rows"][0]["name"])};
        QTest::newRow("year") << u"year"_s << QStringList{text(m_doc["yf"]["rows"][0]["name"])};
        QTest::newRow("50 years") << u"life"_s
                                  << QStringList{text(m_doc["lf"]["sheets"][0]["label"]),
                                                 text(m_doc["lf"]["sheets"][0]["rows"][0]["name"])};
        QTest::newRow("forecast sheet") << u"forecast sheet"_s
                                        << QStringList{text(m_doc["fc"]["rows"][0]["cells"][4]["predict"])};
    }
    void markupShownAsWritten()
    {
        QFETCH(QString, view);
        QFETCH(QStringList, outside);
        std::function<void()> shut;
        showView(view, shut);
        // A failed check inside showView returns only from showView, so the test stops here.
        if (QTest::currentTestFailed())
            return;

        QList<Shown> texts;
        collectTexts(m_view->contentItem(), texts);
        QStringList readAsMarkup;
        for (const Shown &s : texts) {
            // Only texts that still carry the markup are judged.
            if (!s.text.contains(QString::fromUtf8(beaconPath)))
                continue;
            // Styled text draws the bold tag, so it passes only if the img tag does not appear as
            // written, as in "&lt;img".
            const bool literal = s.format == plainText || (s.format == styledText && !s.text.contains(u"<img"_s));
            if (!literal)
                readAsMarkup.append(u"%1 [format %2]: %3"_s.arg(s.where).arg(s.format).arg(s.text));
        }
        QVERIFY2(readAsMarkup.isEmpty(), qPrintable(readAsMarkup.join(u"\n"_s)));

        for (const QString &words : outside) {
            // The styled form is compared escaped and with case kept.
            const bool found = std::any_of(texts.cbegin(), texts.cend(), [&](const Shown &s) {
                // Section titles are shown in capitals.
                return (s.format == plainText && s.text.contains(words, Qt::CaseInsensitive))
                       || (s.format == styledText && s.text.contains(words.toHtmlEscaped()));
            });
            QVERIFY2(found, qPrintable(u"not shown: "_s + words));
        }
        // shut is set only for the family tab and the sheets; the other views need nothing closed.
        if (shut)
            shut();
    }

    // After all the views above, the image the markup names was never asked for.
    void noImageFetched()
    {
        // The pause lets a late image request reach the fake's log before it is read.
        QTest::qWait(300);
        QStringList fetched;
        for (const auto &request : m_fake->requests())
            if (request.path == beaconPath)
                fetched.append(QString::fromUtf8(request.method + ' ' + request.path));
        QVERIFY2(fetched.isEmpty(), qPrintable(fetched.join(u", "_s)));
    }
};

KALVORA_TEST_MAIN(TestPlainText)
#include "test_plain_text.moc"
