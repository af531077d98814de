// The frame as the user sees it: announcement strips that appear and leave while the
// application takes the height they free, pop-ups one at a time over a scrim, every type of
// placement drawn, and the zoom layer with its badge. With KALVORA_TEST_SHOTS set to a
// folder, the scenes are also saved there as pictures.

#include "fake_service.h"
#include "link/nyro_place_list_model.h"
#include "link/nyro_places.h"
#include "link/nyro_zoom.h"
#include "i18n/i18n.h"
#include "offscreen_scene.h"
#include "outcome.h"
#include "quick_items.h"
#include "storage/preferences.h"
#include "test_main.h"

#include <QDir>
#include <QSignalSpy>
#include <QFile>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

using testsupport::FakeReply;
using testsupport::FakeService;
using testsupport::findItem;
using Json = jsonread::Json;

namespace {

// A host wrapping one full-size child; where the child starts and how tall it is shows how much
// room the strips take.
const QByteArray hostScene = R"(
NyroPlacesHost {
    Rectangle {
        objectName: "child"
        anchors.fill: parent
        color: "#223344"
    }
}
)";

// A zoomable area holding a full-size rectangle and a small orange square, so pans and zooms show
// in the pictures.
const QByteArray zoomScene = R"(
NyroZoom {
    Rectangle {
        objectName: "content"
        anchors.fill: parent
        color: "#335577"
        Rectangle { x: 100; y: 100; width: 50; height: 50; color: "orange" }
    }
}
)";

} // namespace

// Every scene is built through show(), which replaces the store, the placements state and the view
// together.
class TestPlacesFrame : public QObject {
    Q_OBJECT

    FakeService m_fake;
    QTemporaryDir m_dir;
    // Incremented before use, so each show() opens a new database (p1.sqlite, p2.sqlite, …) and no
    // closed list carries over between scenes.
    int m_storeNo = 0;
    std::unique_ptr<Preferences> m_store;
    // Registered with replaceInstance while a scene uses it.
    std::unique_ptr<NyroPlaces> m_places;
    std::unique_ptr<QQuickView> m_view;
    // Addresses the opener would have opened, kept by the opener lambda.
    QList<QUrl> m_opened;

    // A fresh placements state over these items, and a scene of `qml` that starts it.
    QQuickItem *show(const Json &items, const QByteArray &qml = hostScene, QSize size = QSize(800, 600))
    {
        // The old view and the registered instance are dropped before the object they point at is
        // destroyed.
        m_view.reset();
        NyroPlaces::replaceInstance(nullptr);
        m_places.reset();
        m_store = std::make_unique<Preferences>(m_dir.filePath(u"p%1.sqlite"_s.arg(++m_storeNo)));
        // Routed before the state is built, so the first fetch gets these items.
        m_fake.route("GET", NyroPlaces::placementsPath.toUtf8(), FakeReply::json(200, Json{{"ok", true}, {"items", items}}));
        m_places = std::make_unique<NyroPlaces>(
            m_fake.origin(), m_store.get(), [] { return QDateTime(QDate(2027, 3, 1), QTime(6, 0), Qt::UTC); },
            [this](const QUrl &url) { m_opened << url; });
        NyroPlaces::replaceInstance(m_places.get());
        // The spy comes before the scene, since building the host scene is what starts the fetch.
        QSignalSpy refreshed(m_places.get(), &NyroPlaces::refreshed);
        m_view = std::make_unique<QQuickView>();
        QQuickItem *root = testsupport::showScene(*m_view, qml, size);
        // Only the host scene starts a fetch; the result of wait() is ignored, so a slow refresh
        // shows up in the caller's own checks.
        if (root && qml == hostScene)
            refreshed.wait(10000);
        return root;
    }

    QQuickItem *item(const QString &name) { return findItem(m_view->contentItem(), name); }

    // QVERIFY in a helper returns only from the helper, so a failed check here is reported but the
    // calling test carries on.
    void click(QQuickItem *target)
    {
        QVERIFY(target);
        QVERIFY2(target->isVisible(), qPrintable(target->objectName()));
        // Press and release land on the centre of the target, in scene coordinates.
        const QPoint at = target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint();
        QTest::mousePress(m_view.get(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(m_view.get(), Qt::LeftButton, {}, at, 20);
    }

    void wheel(QPoint at, int delta, Qt::KeyboardModifiers modifiers)
    {
        // One wheel notch is 120 in angleDelta's y; the pixel delta stays empty and the modifiers
        // decide whether it zooms.
        QWheelEvent event(at, m_view->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, modifiers,
                          Qt::NoScrollPhase, false);
        QGuiApplication::sendEvent(m_view.get(), &event);
    }

    // Does nothing unless the variable names a folder.
    void shot(const QString &name)
    {
        const QByteArray folder = qgetenv("KALVORA_TEST_SHOTS");
        if (folder.isEmpty())
            return;
        // The pause lets animations and images settle before the window is grabbed.
        QTest::qWait(400);
        // The folder is created when it does not exist yet.
        QDir().mkpath(QString::fromLocal8Bit(folder));
        m_view->grabWindow().save(QString::fromLocal8Bit(folder) + u"/"_s + name + u".png"_s);
    }

    // One placement of each of the eight types at the given position, ids prefixed with it; they
    // also carry edge cases such as a button with an empty address and a card whose picture is not
    // served.
    static Json everyType(const char *pos)
    {
        const std::string p = pos;
        return Json::array({
            {{"id", p + "-text"}, {"pos", pos}, {"type", "text"}, {"bg1", "#4C1D95"}, {"bg2", "#DB2777"},
             {"title", "Plain placement"}, {"text", "A line of text from the service."}, {"label", "Read more"},
             {"url", "https://example.org"}},
            {{"id", p + "-image"}, {"pos", pos}, {"type", "image"}, {"src", "/static/places/banner.png"},
             {"alt", "Banner"}, {"caption", "A caption under the picture."}},
            {{"id", p + "-video"}, {"pos", pos}, {"type", "video"}, {"bg1", "#1E3A8A"}, {"title", "Watch the video"},
             {"url", "https://example.org/v"}},
            {{"id", p + "-countdown"}, {"pos", pos}, {"type", "countdown"}, {"bg1", "#7C2D12"}, {"color", "#FEF3C7"},
             {"title", "Offer ends in"}, {"until", "2027-03-03T17:00"}, {"after", "Over"}},
            {{"id", p + "-buttons"}, {"pos", pos}, {"type", "buttons"},
             {"items",
              {{{"label", "Call us"}, {"url", "tel:+911234567890"}},
               {{"label", "Write"}, {"url", "mailto:a@b.in"}, {"kind", "ghost"}},
               {{"label", "Soon"}, {"url", ""}}}}},
            {{"id", p + "-cards"}, {"pos", pos}, {"type", "cards"}, {"title", "Cards"},
             {"items",
              {{{"icon", "🕉️"}, {"title", "Daily mantra"}, {"text", "A short mantra for each day."}},
               {{"img", "/static/places/missing.png"}, {"title", "Broken picture"}}}}},
            {{"id", p + "-slider"}, {"pos", pos}, {"type", "slider"}, {"bg1", "#0F172A"}, {"title", "Slider"},
             {"items", {{{"icon", "🏠"}, {"title", "Vaastu basics"}, {"text", "Where things go."}}}}},
            {{"id", p + "-quote"}, {"pos", pos}, {"type", "quote"}, {"text", "Plan together, grow together."},
             {"by", "ORVELA"}},
        });
    }

private Q_SLOTS:
    // Only the banner picture is routed, read from the source tree, so image placements that use
    // it have a real picture to load.
    void initTestCase()
    {
        QVERIFY(m_fake.listen());
        QFile banner(testsupport::sourceDir() + u"/service/data/places/banner.png"_s);
        QVERIFY(banner.open(QIODevice::ReadOnly));
        m_fake.route("GET", "/static/places/banner.png", FakeReply::raw(200, banner.readAll(), "image/png"));
    }

    void cleanupTestCase()
    {
        // Same order as in show(): the view first, then the registered instance.
        m_view.reset();
        NyroPlaces::replaceInstance(nullptr);
    }

    void stripsAppearAndLeave()
    {
        QQuickItem *root = show(Json::array({{{"id", "t1"}, {"pos", "top"}, {"title", "Top one"}},
                                             {{"id", "b1"}, {"pos", "bottom"}, {"text", "Bottom one"}}}));
        QVERIFY(root);
        QQuickItem *child = item(u"child"_s);
        QQuickItem *top = item(u"nyro-places-top"_s);
        QQuickItem *bottom = item(u"nyro-places-bottom"_s);
        QTRY_VERIFY(top->isVisible() && bottom->isVisible());
        QTRY_VERIFY(top->height() > 0);
        // The child starts where the top strip ends, and its bottom (line below) sits where the
        // bottom strip begins.
        QCOMPARE(child->mapToScene({0, 0}).y(), top->height());
        QCOMPARE(child->mapToScene({0, child->height()}).y(), 600 - bottom->height());
        QVERIFY(!item(u"nyro-places-popup"_s)->isVisible());

        // Closing the only top placement gives its height back at once.
        click(item(u"nyro-place-close-t1"_s));
        QTRY_VERIFY(!top->isVisible());
        QCOMPARE(child->mapToScene({0, 0}).y(), 0.0);
        click(item(u"nyro-place-close-b1"_s));
        QTRY_VERIFY(!bottom->isVisible());
        QCOMPARE(child->height(), 600.0);
        // closed() holds every closed id, here both, whatever their strip.
        QCOMPARE(m_places->closed(), (QSet<QString>{u"t1"_s, u"b1"_s}));
    }

    void aLongStripScrollsWithinAThirdOfTheWindow()
    {
        Json many = Json::array();
        // Eight placements are more than the strip can show at full height.
        for (int i = 0; i < 8; ++i)
            many.push_back({{"id", "t" + std::to_string(i)}, {"pos", "top"}, {"title", "Placement"}, {"text", "Text"}});
        QVERIFY(show(many));
        QQuickItem *top = item(u"nyro-places-top"_s);
        // 180 is a third of the 600-pixel window; past that the strip scrolls and the child keeps
        // the rest.
        QTRY_COMPARE(top->height(), 180.0);
        QCOMPARE(item(u"child"_s)->mapToScene({0, 0}).y(), 180.0);
    }

    void popUpsOneAtATime()
    {
        QVERIFY(show(Json::array({{{"id", "p1"}, {"pos", "popup"}, {"title", "First"}},
                          {{"id", "p2"}, {"pos", "popup"}, {"title", "Second"}}})));
        QQuickItem *scrim = item(u"nyro-places-popup"_s);
        QTRY_VERIFY(scrim->isVisible());
        // Only the first pop-up exists; the second is not made until the first closes.
        QVERIFY(item(u"nyro-place-p1"_s));
        QVERIFY(!item(u"nyro-place-p2"_s));
        // The scrim closes nothing.
        QTest::mouseClick(m_view.get(), Qt::LeftButton, {}, QPoint(5, 5));
        // Gives a close that the click might start time to take effect before the check.
        QTest::qWait(50);
        QVERIFY(item(u"nyro-place-p1"_s));
        click(item(u"nyro-place-close-p1"_s));
        // Closing p1 brings p2 into being.
        QTRY_VERIFY(item(u"nyro-place-p2"_s));
        QVERIFY(!item(u"nyro-place-p1"_s));
        click(item(u"nyro-place-close-p2"_s));
        QTRY_VERIFY(!scrim->isVisible());
    }

    void everyTypeIsDrawn_data()
    {
        QTest::addColumn<QString>("pos");
        QTest::newRow("strips") << "top";
        QTest::newRow("pop-up") << "popup";
    }

    // Runs once per row: all eight types in the strips, or each alone as a pop-up.
    void everyTypeIsDrawn()
    {
        QFETCH(QString, pos);
        const std::string p = pos.toStdString();
        Json items = everyType(p.c_str());
        if (pos == u"top"_s) {
            // Half of them below.
            for (size_t i = 4; i < items.size(); ++i)
                items[i]["pos"] = "bottom";
        }
        QVERIFY(show(items, hostScene, QSize(1280, 800)));
        const QString prefix = pos + u"-"_s;
        // Waits until the first placement of the row exists before looking further.
        QTRY_VERIFY(item(u"nyro-place-"_s + prefix + u"text"_s));
        if (pos == u"top"_s) {
            shot(u"places-strips-1280"_s);
            // The narrower window is shot to show the layout at 800 pixels.
            m_view->resize(800, 800);
            shot(u"places-strips-800"_s);
            // Buttons: a disabled one without an address, a dialler for "tel".
            QQuickItem *buttons = item(u"nyro-place-top-buttons"_s);
            // Only checked to exist.
            QVERIFY(buttons);
        } else {
            // One scene each: a closed pop-up's lines go only once the test returns to the
            // main loop.
            for (const Json &placement : everyType("popup")) {
                // The id comes from the placement itself, such as "popup-text".
                const QString id = QString::fromStdString(placement["id"].get<std::string>());
                QVERIFY(show(Json::array({placement}), hostScene, QSize(1280, 800)));
                QTRY_VERIFY2(item(u"nyro-place-"_s + id), qPrintable(id));
                if (id == u"popup-image"_s)
                    QTRY_VERIFY(item(u"nyro-place-image-popup-image"_s)->isVisible());
                QVERIFY(item(u"nyro-places-popup"_s)->isVisible());
                shot(u"places-"_s + id);
            }
        }
    }

    void placementLines()
    {
        // A video with no address, a video with one, a countdown and an image whose picture is not
        // served.
        QVERIFY(show(Json::array({{{"id", "v"}, {"pos", "top"}, {"type", "video"}},
                          {{"id", "v2"}, {"pos", "top"}, {"type", "video"}, {"url", "https://example.org/v"}},
                          {{"id", "c"}, {"pos", "top"}, {"type", "countdown"}, {"until", "2027-03-01T14:37"}},
                          {{"id", "i"}, {"pos", "top"}, {"type", "image"}, {"src", "/static/places/none.png"},
                           {"caption", "still here"}}})));
        QTRY_VERIFY(item(u"nyro-place-video-v"_s));
        // No address: a disabled play button labelled with the sign alone.
        QQuickItem *video = item(u"nyro-place-video-v"_s);
        // Disabled because it has no address.
        QVERIFY(!video->isEnabled());
        QCOMPARE(video->property("text").toString(), u"▶"_s);
        m_opened.clear();
        click(item(u"nyro-place-video-v2"_s));
        // The address goes through the opener callback, not to the system.
        QTRY_COMPARE(m_opened, QList<QUrl>{QUrl(u"https://example.org/v"_s)});
        // The clock says 11:30 in India.
        QCOMPARE(item(u"nyro-place-countdown-c"_s)->property("text").toString(), u"3h 7m"_s);
        // A picture that does not load takes no room.
        QTest::qWait(300);
        // The pause lets the load fail first; nothing routes none.png.
        QCOMPARE(item(u"nyro-place-image-i"_s)->height(), 0.0);
    }

    // The zoom scene starts no fetch, so show() returns without waiting for a refresh.
    void zoomAndReset()
    {
        QQuickItem *root = show(Json::array(), zoomScene, QSize(800, 600));
        QVERIFY(root);
        // The scene exposes its zoom state through the root's zoomState property.
        auto *zoom = root->property("zoomState").value<NyroZoomState *>();
        QVERIFY(zoom);
        QQuickItem *badge = item(u"nyro-zoom-reset"_s);
        QQuickItem *content = item(u"content"_s);
        QVERIFY(!badge->isVisible());

        // At 100% dragging moves nothing.
        QTest::mousePress(m_view.get(), Qt::LeftButton, {}, QPoint(400, 300));
        for (int i = 1; i <= 10; ++i)
            QTest::mouseMove(m_view.get(), QPoint(400 + 10 * i, 300 + 5 * i), 10);
        QTest::mouseRelease(m_view.get(), Qt::LeftButton, {}, QPoint(500, 350), 10);
        // Ten moves of 10 and 5 pixels leave the content where it was.
        QCOMPARE(content->mapToScene({0, 0}), QPointF(0, 0));

        // The wheel alone leaves the zoom to the page; with Ctrl it zooms, within 400%.
        wheel(QPoint(400, 300), 120, Qt::NoModifier);
        QCOMPARE(zoom->viewScale(), 1.0);
        for (int i = 0; i < 20; ++i)
            wheel(QPoint(400, 300), 120, Qt::ControlModifier);
        // Twenty Ctrl notches end held at the 400% bound.
        QCOMPARE(zoom->viewScale(), 4.0);
        QTRY_VERIFY(badge->isVisible());
        for (int i = 0; i < 30; ++i)
            wheel(QPoint(400, 300), -120, Qt::ControlModifier);
        // Thirty notches back end held at 100%, where the badge hides.
        QCOMPARE(zoom->viewScale(), 1.0);
        QTRY_VERIFY(!badge->isVisible());

        // Called directly, not through the wheel, to reach an exact 250%.
        zoom->zoomAt(2.5, 400, 300);
        QTRY_VERIFY(badge->isVisible());
        QCOMPARE(item(u"nyro-zoom-text"_s)->property("text").toString(), u"250%  →  100%"_s);
        shot(u"zoom-badge-250"_s);
        // Enlarged, dragging pans.
        const QPointF before = content->mapToScene({0, 0});
        QTest::mousePress(m_view.get(), Qt::LeftButton, {}, QPoint(300, 300));
        for (int i = 1; i <= 10; ++i)
            QTest::mouseMove(m_view.get(), QPoint(300 + 10 * i, 300), 10);
        QTest::mouseRelease(m_view.get(), Qt::LeftButton, {}, QPoint(400, 300), 10);
        // Dragging right moves the content's origin right in the scene.
        QTRY_VERIFY(content->mapToScene({0, 0}).x() > before.x());

        // A click on the badge resets the zoom and the pan.
        click(badge);
        QTRY_VERIFY(!badge->isVisible());
        QCOMPARE(zoom->viewScale(), 1.0);
        QCOMPARE(content->mapToScene({0, 0}), QPointF(0, 0));
    }

    void realAppZoomBadge()
    {
        // Saves pictures only, so it is skipped without a folder.
        if (qEnvironmentVariableIsEmpty("KALVORA_TEST_SHOTS"))
            QSKIP("Pictures only.");
        // Called for its side effects: a fresh state with an empty list is registered as the
        // instance, and its own view is dropped at once.
        show(Json::array(), zoomScene);
        m_view.reset();
        for (const char *lang : {"en", "ta"}) {
            // The language is set before each real application starts, and the outcome is waited
            // for but not checked.
            testsupport::settle(setLang(QString::fromLatin1(lang)));
            for (const int width : {1280, 800}) {
                m_view = std::make_unique<QQuickView>();
                QVERIFY(testsupport::startRealApp(*m_view, QSize(width, 720)));
                // Gives the whole application time to draw before the viewer is looked up.
                QTest::qWait(1500);
                QQuickItem *viewer = item(u"nyro-zoom"_s);
                QVERIFY(viewer);
                // The zoom state sits on the viewer's parent item.
                auto *zoom = viewer->parentItem()->property("zoomState").value<NyroZoomState *>();
                QVERIFY(zoom);
                zoom->zoomAt(2.5, width / 2.0, 300);
                shot(u"app-zoom-250-%1-%2"_s.arg(QString::fromLatin1(lang)).arg(width));
                m_view.reset();
            }
        }
        // English is restored for anything that follows.
        testsupport::settle(setLang(u"en"_s));
    }
};

KALVORA_TEST_MAIN(TestPlacesFrame)
#include "test_places_frame.moc"
