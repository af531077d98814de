// The rules of the announcements: colours, the countdown text, the addresses that may be
// opened, the kept list per language and the day a closed placement stays closed, over a
// real preferences store, the fake service and a clock the test turns.

#include "fake_service.h"
#include "outcome.h"
#include "link/nyro_place_list_model.h"
#include "link/nyro_places.h"
#include "link/nyro_zoom.h"
#include "storage/preferences.h"
#include "test_main.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

using testsupport::FakeReply;
using testsupport::FakeService;
using Json = jsonread::Json;

namespace {

// Reads PlaceIdRole row by row, so a comparison checks both which placements a model holds and
// their order; a model with no rows gives an empty list.
QStringList idsOf(NyroPlaceListModel *model)
{
    QStringList ids;
    for (int r = 0; r < model->rowCount(); ++r)
        ids << model->data(model->index(r), NyroPlaceListModel::PlaceIdRole).toString();
    return ids;
}

// 23:59 on 1 March 2027 in India.
const QDateTime lateEvening = QDateTime(QDate(2027, 3, 1), QTime(18, 29), Qt::UTC);

} // namespace

// The tests share one fake service and one temporary folder, so stores made under m_dir keep their
// contents when a later NyroPlaces in the same test opens the same file.
class TestPlaces : public QObject {
    Q_OBJECT

    FakeService m_fake;
    QTemporaryDir m_dir;
    // The clock lambda reads this field on every call, so moving it also moves the time seen by an
    // instance that already exists.
    QDateTime m_now = lateEvening;
    // Every address handed to the opener callback lands here, so the test can see what would have
    // been opened without launching it.
    QList<QUrl> m_opened;

    // The caller owns the store, which must outlive the returned object; clock and opener go
    // through the fixture fields above.
    std::unique_ptr<NyroPlaces> placesOver(Preferences *store)
    {
        return std::make_unique<NyroPlaces>(
            m_fake.origin(), store, [this] { return m_now; }, [this](const QUrl &url) { m_opened << url; });
    }

    // A start that has also heard the service's answer.
    void startAndWait(NyroPlaces &places)
    {
        // The spy is made before start() so that a refreshed emitted during start() is still
        // counted.
        QSignalSpy refreshed(&places, &NyroPlaces::refreshed);
        places.start();
        // wait() gives false after ten seconds with no refresh, which fails the test; the
        // failing-service cases below rely on a refresh arriving even when the answer is bad.
        QVERIFY(refreshed.wait(10000));
    }

private Q_SLOTS:
    // The fake must listen before any origin is passed to NyroPlaces.
    void initTestCase() { QVERIFY(m_fake.listen()); }

    // Rows split #rrggbb values, which give a gradient, from rejected forms: three or eight
    // digits, names and no hash. A text colour appears only with an accepted bg1, which is why the
    // three-digit row gives none despite a good "color".
    void colourRule_data()
    {
        QTest::addColumn<QString>("bg1");
        QTest::addColumn<QString>("bg2");
        QTest::addColumn<QString>("color");
        QTest::addColumn<bool>("gradient");
        QTest::addColumn<QColor>("end");
        QTest::addColumn<QColor>("text"); // invalid: the theme's
        QTest::newRow("six digits, no colour") << "#1a2B3c" << "" << "" << true << QColor(0x1a, 0x2b, 0x3c)
                                               << QColor(Qt::white);
        QTest::newRow("both ends and a colour") << "#000000" << "#FF8800" << "#112233" << true
                                                << QColor(0xff, 0x88, 0x00) << QColor(0x11, 0x22, 0x33);
        // "#12345" is rejected, so the end colour falls back to bg1 (0x101010), and "red" is not
        // taken as a text colour, so white is used.
        QTest::newRow("bad second end") << "#101010" << "#12345" << "red" << true << QColor(0x10, 0x10, 0x10)
                                        << QColor(Qt::white);
        QTest::newRow("three digits") << "#abc" << "#FF8800" << "#112233" << false << QColor() << QColor();
        QTest::newRow("eight digits") << "#FF112233" << "" << "#112233" << false << QColor() << QColor();
        QTest::newRow("named") << "navy" << "" << "#112233" << false << QColor() << QColor();
        QTest::newRow("no hash") << "112233" << "" << "" << false << QColor() << QColor();
        // Spaces around a colour are trimmed before it is read.
        QTest::newRow("spaces around") << "  #112233 " << "" << "" << true << QColor(0x11, 0x22, 0x33)
                                       << QColor(Qt::white);
    }

    void colourRule()
    {
        QFETCH(QString, bg1);
        QFETCH(QString, bg2);
        QFETCH(QString, color);
        QFETCH(bool, gradient);
        QFETCH(QColor, end);
        QFETCH(QColor, text);
        NyroPlaceListModel model(u"http://x"_s);
        // Colours go in exactly as written, spaces included; bg2 is added only when non-empty, so
        // these rows test an absent key rather than an empty string.
        Json p{{"id", "p"}, {"pos", "top"}, {"bg1", jsonread::utf8(bg1)}, {"color", jsonread::utf8(color)}};
        if (!bg2.isEmpty())
            p["bg2"] = jsonread::utf8(bg2);
        model.setPlacements({p});
        const QModelIndex at = model.index(0);
        QCOMPARE(model.data(at, NyroPlaceListModel::HasGradientRole).toBool(), gradient);
        // value_or(QColor()) turns "no colour" into an invalid QColor, matching the rows that
        // expect none.
        QCOMPARE(NyroPlaceListModel::textColour(p).value_or(QColor()), text);
        // The end colour is only checked where a gradient is drawn.
        if (gradient)
            QCOMPARE(model.data(at, NyroPlaceListModel::EndColorRole).value<QColor>(), end);
    }

    void countdownText_data()
    {
        QTest::addColumn<QString>("until");
        QTest::addColumn<QString>("shown");
        // Now: 18:29 UTC on 1 March 2027, 23:59 in India.
        QTest::newRow("days") << "2027-03-04T05:29" << "2d 5h 30m";
        QTest::newRow("hours") << "2027-03-02T05:06" << "5h 7m";
        QTest::newRow("hour and five") << "2027-03-02T01:04" << "1h 5m";
        // Thirty seconds left shows 0h 0m, so seconds are dropped and not rounded up.
        QTest::newRow("last minute") << "2027-03-01T18:29:30Z" << "0h 0m";
        // Exactly zero left still counts down; only a moment before now, as in "passed", gives the
        // closing text.
        QTest::newRow("now") << "2027-03-01T23:59" << "0h 0m";
        // Days appear once a full 24 hours remain; below that the text starts at hours, even when
        // they are 0.
        QTest::newRow("whole day") << "2027-03-02T23:59" << "1d 0h 0m";
        // A trailing Z is read as UTC, so 20:29Z is exactly two hours after the clock.
        QTest::newRow("zone given") << "2027-03-01T20:29:00Z" << "2h 0m";
        QTest::newRow("passed") << "2027-03-01T23:58" << "Offer over";
        QTest::newRow("unreadable") << "next Diwali" << "Offer over";
        QTest::newRow("empty") << "" << "Offer over";
    }

    void countdownText()
    {
        QFETCH(QString, until);
        QFETCH(QString, shown);
        // The time is passed in directly, so this check needs no NyroPlaces instance.
        QCOMPARE(NyroPlaces::countdownText(until, u"Offer over"_s, lateEvening), shown);
    }

    void onlySomeAddressesOpen_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("opens");
        // Case and surrounding spaces of the scheme are ignored; only http, https, tel and mailto
        // open, and a web address also needs a host.
        QTest::newRow("https") << " https://example.org/offer " << true;
        QTest::newRow("http") << "http://example.org" << true;
        QTest::newRow("upper-case scheme") << "HTTPS://example.org" << true;
        QTest::newRow("tel") << "tel:+911234567890" << true;
        QTest::newRow("mailto") << "mailto:help@example.org" << true;
        QTest::newRow("javascript") << "javascript:alert(1)" << false;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("ftp") << "ftp://example.org" << false;
        QTest::newRow("no scheme") << "example.org" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("web address without a host") << "https:" << false;
    }

    void onlySomeAddressesOpen()
    {
        QFETCH(QString, url);
        QFETCH(bool, opens);
        // Each row gets its own throwaway store.
        QTemporaryDir dir;
        Preferences store(dir.filePath(u"p.sqlite"_s));
        auto places = placesOver(&store);
        // m_opened is a fixture field, so it is emptied before each row.
        m_opened.clear();
        places->open(url);
        QCOMPARE(m_opened.size(), opens ? 1 : 0);
        // The opener receives the trimmed address.
        if (opens)
            QCOMPARE(m_opened.value(0), QUrl(url.trimmed()));
    }

    // Three NyroPlaces run one after another over one store: a close persists, a second start
    // fetches nothing, and the close ends when India's day changes.
    void closedForTheRestOfTheDay()
    {
        // The list mixes in a non-object entry, which must be skipped without losing the rest, and
        // "c" names a position that neither the top nor the bottom strip takes.
        m_fake.route("GET", NyroPlaces::placementsPath.toUtf8(),
                     FakeReply::json(200, Json{{"ok", true},
                                               {"items",
                                                {{{"id", "a"}, {"pos", "top"}},
                                                 {{"id", "b"}, {"pos", "top"}},
                                                 "not an object",
                                                 {{"id", "c"}, {"pos", "side"}},
                                                 {{"id", "d"}, {"pos", "bottom"}}}}}));
        Preferences store(m_dir.filePath(u"closed.sqlite"_s));
        // Set again because m_now is shared by all tests of the fixture.
        m_now = lateEvening;
        {
            auto places = placesOver(&store);
            startAndWait(*places);
            QCOMPARE(idsOf(places->top()), (QStringList{u"a"_s, u"b"_s}));
            QCOMPARE(idsOf(places->bottom()), QStringList{u"d"_s});
            // The closed placement leaves the strip at once.
            places->close(u"a"_s);
            QCOMPARE(idsOf(places->top()), QStringList{u"b"_s});
            // Only once per state.
            places->start();
            // The short wait lets a second request reach the fake before the count is taken.
            QTest::qWait(50);
            QCOMPARE(m_fake.countTo(NyroPlaces::placementsPath.toUtf8()), 1);
        }
        // The same day after a restart: still closed, also before the service answers.
        m_fake.route("GET", NyroPlaces::placementsPath.toUtf8(), FakeReply::raw(500, "{}"));
        {
            auto places = placesOver(&store);
            startAndWait(*places);
            QCOMPARE(idsOf(places->top()), QStringList{u"b"_s});
        }
        // A minute later it is the next day in India: it shows again.
        m_now = lateEvening.addSecs(60);
        {
            auto places = placesOver(&store);
            startAndWait(*places);
            QCOMPARE(idsOf(places->top()), (QStringList{u"a"_s, u"b"_s}));
        }
    }

    void listKeptPerLanguage()
    {
        Preferences store(m_dir.filePath(u"langs.sqlite"_s));
        // The language is stored before any NyroPlaces exists, so the first request already
        // carries it.
        QVERIFY(*testsupport::settle(store.setString(NyroPlaces::langKey, u"ta"_s)).value);
        // Emptying the log makes the first logged request to the path this test's own.
        m_fake.clearLog();
        m_fake.route("GET", NyroPlaces::placementsPath.toUtf8(),
                     FakeReply::json(200, Json{{"ok", true}, {"items", {{{"id", "ta1"}, {"pos", "popup"}}}}}));
        {
            auto places = placesOver(&store);
            startAndWait(*places);
            QCOMPARE(idsOf(places->popup()), QStringList{u"ta1"_s});
        }
        const QUrlQuery asked = m_fake.requestsTo(NyroPlaces::placementsPath.toUtf8()).value(0).queryItems();
        QCOMPARE(asked.queryItemValue(u"lang"_s), u"ta"_s);
        QCOMPARE(asked.queryItemValue(u"app"_s), u"kalvora"_s);

        // Without the service the kept list shows; an answer that is not ok changes nothing.
        for (const FakeReply &reply : {FakeReply::json(200, Json{{"ok", "yes"}, {"items", Json::array()}}),
                                       FakeReply::raw(200, "not json"), FakeReply::of(FakeReply::Mode::Drop)}) {
            // Each pass routes one bad answer: "ok" as a string instead of true, a body that is
            // not JSON, and a dropped connection.
            m_fake.route("GET", NyroPlaces::placementsPath.toUtf8(), reply);
            auto places = placesOver(&store);
            startAndWait(*places);
            QCOMPARE(idsOf(places->popup()), QStringList{u"ta1"_s});
        }
        // Another language has a list of its own, empty at first.
        QVERIFY(*testsupport::settle(store.setString(NyroPlaces::langKey, u"hi"_s)).value);
        // The last route is still the dropped connection, so nothing new arrives and only a list
        // kept under "hi" could show.
        auto places = placesOver(&store);
        startAndWait(*places);
        QCOMPARE(places->popup()->rowCount(), 0);
    }

    void zoomFollowsTheViewer()
    {
        // Viewport 1000 by 600; the scale is held between 1 and 4 and the offsets keep the scaled
        // content over the viewport.
        NyroZoomState zoom;
        zoom.setViewportWidth(1000);
        zoom.setViewportHeight(600);
        QSignalSpy badge(&zoom, &NyroZoomState::scaleChanged);
        QVERIFY(!zoom.zoomed());
        // Within 100% to 400%, the content always covering the viewport.
        zoom.setTransform(0.5, 40, 40);
        // 0.5 rises to 1.0, and at 100% no offset fits, so 40 becomes 0.
        QCOMPARE(zoom.viewScale(), 1.0);
        QCOMPARE(zoom.offsetX(), 0.0);
        zoom.setTransform(9, -99999, 10);
        QCOMPARE(zoom.viewScale(), 4.0);
        // At 400% the content is 4000 wide; the furthest left it can go and still cover 1000
        // pixels is 1000 - 4000 = -3000.
        QCOMPARE(zoom.offsetX(), -3000.0);
        // An offset of 10 would open a gap at the top, so it is held at 0.
        QCOMPARE(zoom.offsetY(), 0.0);
        QCOMPARE(zoom.badgeText(), u"400%  →  100%"_s);

        zoom.reset();
        zoom.zoomAt(2.5, 500, 300);
        QCOMPARE(zoom.badgeText(), u"250%  →  100%"_s);
        // The point under the cursor stays where it was.
        QCOMPARE(zoom.offsetX() + 500 * zoom.viewScale(), 500.0);
        QVERIFY(zoom.zoomed());
        // Steps of 0.01 or less are not followed; the badge keeps the last scale.
        badge.clear();
        // Factor 1.002 moves 2.5 to 2.505, a step of 0.005, so scale() stays 2.5 and no
        // scaleChanged is sent.
        zoom.zoomAt(2.505 / 2.5, 500, 300);
        QCOMPARE(zoom.scale(), 2.5);
        QCOMPARE(badge.size(), 0);
        zoom.zoomAt(2.52 / 2.505, 500, 300);
        QCOMPARE(badge.size(), 1);
        // 252% equals 2.5 × 1.002 × 1.00599, so the ignored step still counts when the next one is
        // taken.
        QCOMPARE(zoom.badgeText(), u"252%  →  100%"_s);
        zoom.reset();
        QVERIFY(!zoom.zoomed());
        QCOMPARE(zoom.badgeText(), u"100%  →  100%"_s);
        QCOMPARE(zoom.offsetX(), 0.0);
    }
};

KALVORA_TEST_MAIN(TestPlaces)
#include "test_places.moc"
