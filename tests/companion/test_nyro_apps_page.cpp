// The companion apps page and the apps button: what is offered for sharing,
// what Connect writes, which applications are listed, the badge. The page's
// model against the real shared file and preferences store; the button and
// the page inside the real application, offscreen.
//
// With KALVORA_SHOT_DIR set, the page is also saved as PNG files there
// (English and Tamil, 1280 and 800 wide, badge off and on).

#include "i18n/i18n.h"
#include "link/nyro_apps_badge.h"
#include "link/nyro_apps_page_model.h"
#include "link/nyro_hookup.h"
#include "link/nyro_profile.h"
#include "link/nyro_registry.h"
#include "outcome.h"
#include "quick_items.h"
#include "test_main.h"

#include <QDir>
#include <QFile>
#include <QQuickView>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTest>

using testsupport::findItem;
using testsupport::settle;

namespace {

void writeProfile(const QByteArray &text)
{
    const QString path = nyroProfilePath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

// Rows of the list as "H:section title" and "T:app id".
QStringList rows(NyroAppsListModel *model)
{
    QStringList out;
    for (int i = 0; i < model->rowCount(); ++i) {
        const QModelIndex index = model->index(i);
        // Header rows are told apart by KindRole; for them the count follows a second colon, so a
        // section holding two apps reads as "H:Business apps:2".
        const bool header = model->data(index, NyroAppsListModel::KindRole).toInt() == NyroAppsListModel::Header;
        out.append(header ? QStringLiteral("H:%1:%2")
                                    .arg(model->data(index, NyroAppsListModel::TitleRole).toString())
                                    .arg(model->data(index, NyroAppsListModel::CountRole).toInt())
                          : QStringLiteral("T:") + model->data(index, NyroAppsListModel::AppIdRole).toString());
    }
    return out;
}

// The own app is alone in occult and the other three sit in business and general, so once the own
// app is left out occult has no rows.
const QByteArray fourApps = "{\"apps\":[{\"id\":\"kalvora\",\"section\":\"occult\"},"
                           "{\"id\":\"b1\",\"section\":\"business\"},{\"id\":\"g1\",\"section\":\"general\"},"
                           "{\"id\":\"b2\",\"section\":\"business\"}]}";

} // namespace

class TestNyroAppsPage : public QObject {
    Q_OBJECT

    std::unique_ptr<NyroAppsPageModel> started()
    {
        // Starts a fresh page model and waits until its loading ends. QTRY_VERIFY returns from the
        // enclosing function on failure, so it sits in a void lambda here and the model is
        // returned either way.
        auto model = std::make_unique<NyroAppsPageModel>();
        model->start();
        [&] { QTRY_VERIFY(!model->loading()); }();
        return model;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // No service: the registry stays the built-in list unless a test
        // sets one.
        QTcpServer closed;
        // Binding a free local port and closing it at once gives an origin where nothing listens,
        // so every request to the service fails fast.
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        const quint16 port = closed.serverPort();
        closed.close();
        qputenv("KALVORA_SERVICE_ORIGIN", QByteArray("http://127.0.0.1:") + QByteArray::number(port));
        // ensureNyroRegistry settles ok with the service away.
        QVERIFY(settle(ensureNyroRegistry()).ok());
    }
    void init()
    {
        // Each test starts with no shared file and no family profile source. The badge is a
        // process-wide instance, so its count is reset too.
        QFile::remove(nyroProfilePath());
        setNyroProfileOf({});
        NyroAppsBadge::instance().setCount(0);
    }

    void merging_data()
    {
        QTest::addColumn<NyroProfile>("shared");
        QTest::addColumn<NyroProfile>("own");
        QTest::addColumn<NyroProfile>("merged");
        // The merge starts from the shared profile and lays the own profile over it: a non-blank
        // own value replaces the shared one, and keys only in the shared profile stay.
        QTest::newRow("own value wins") << NyroProfile{{"name", "Asha"}, {"mobile", "98"}}
                                        << NyroProfile{{"name", "Asha Rao"}}
                                        << NyroProfile{{"name", "Asha Rao"}, {"mobile", "98"}};
        // Whitespace-only and empty own values count as blank and leave the shared value in place.
        QTest::newRow("blank own value does not")
            << NyroProfile{{"name", "Asha"}, {"dob", "1984-07-09"}} << NyroProfile{{"name", "  "}, {"dob", ""}}
            << NyroProfile{{"name", "Asha"}, {"dob", "1984-07-09"}};
        // The blank test trims, but a non-blank own value is merged untrimmed.
        QTest::newRow("own value kept as it is") << NyroProfile{} << NyroProfile{{"name", " Ravi "}}
                                                 << NyroProfile{{"name", " Ravi "}};
    }
    void merging()
    {
        QFETCH(NyroProfile, shared);
        QFETCH(NyroProfile, own);
        QFETCH(NyroProfile, merged);
        QCOMPARE(NyroAppsPageModel::mergedProfile(shared, own), merged);
    }

    void nothingToShare()
    {
        // An empty family and no shared file.
        setNyroProfileOf([] { return NyroProfile(); });
        // With nothing in the family and no file there are no chips. Connect is then refused
        // outright: it never enters the connecting state and writes no file.
        auto model = started();
        QVERIFY(model->chips().isEmpty());
        QVERIFY(!model->canConnect());
        model->connectApps();
        QVERIFY(!model->connecting());
        QVERIFY(!QFile::exists(nyroProfilePath()));
    }

    void chipsAndConnect()
    {
        // The file holds bookkeeping keys and an unknown key next to three shared keys. The own
        // values come from the family source.
        writeProfile(R"({"plot_l":"40","name":"Asha","mobile":"98450","_at":"5","_by":"ankmitra","extra":"x"})");
        setNyroProfileOf([] { return NyroProfile{{"name", "Asha Rao"}, {"dob", "1984-07-09"}}; });
        // Name and date of birth come from the own profile, mobile and plot length from the file;
        // "_at", "_by" and "extra" give no chip.
        auto model = started();
        // The fixed key order; keys outside the nine are not offered.
        QCOMPARE(model->chips(), (QStringList{"Name: Asha Rao", "Date of birth: 1984-07-09", "Mobile: 98450",
                                              "Plot length (ft): 40"}));
        QVERIFY(model->canConnect());

        model->connectApps();
        // While connecting, canConnect is false, so a second press cannot start another write.
        QVERIFY(model->connecting());
        QVERIFY(!model->canConnect());
        QTRY_VERIFY(!model->connecting());
        QCOMPARE(model->message(), QString("Connected — your other ORVELA apps now have these details."));
        // The written file carries the merged profile, marks itself with the own app id in "_by"
        // and drops keys outside the nine.
        const NyroProfile written = loadNyroProfile();
        QCOMPARE(written.value("name"), QString("Asha Rao"));
        QCOMPARE(written.value("plot_l"), QString("40"));
        QCOMPARE(written.value("_by"), QString("kalvora"));
        QVERIFY(!written.contains("extra"));
    }

    void sectionsLeaveOutTheOwnApp()
    {
        auto model = started();
        // The own app's tile is left out, so the tiles number one less than the built-in list.
        const QStringList all = rows(model->apps());
        QVERIFY(!all.contains("T:kalvora"));
        QCOMPARE(all.filter(QRegularExpression("^T:")).size(), nyroBuiltinApps().size() - 1);
        // The occult section counts the others only.
        QVERIFY(all.contains("H:Specialised: Astrology & occult:4"));
        QCOMPARE(model->selfEmoji(), QString("🌟"));

        // A registry where the own app is alone in its section, and one
        // section has nothing: neither gets a header. The page follows.
        QVERIFY(NyroRegistry::instance().accept(fourApps));
        QCOMPARE(rows(model->apps()), (QStringList{"H:General purpose apps:1", "T:g1", "H:Business apps:2", "T:b1",
                                                   "T:b2"}));
        // Only this app and one other: nobody to connect with once it is
        // alone.
        QVERIFY(NyroRegistry::instance().accept(R"({"apps":[{"id":"kalvora"},{"id":"x"}]})"));
        setNyroProfileOf([] { return NyroProfile{{"name", "Asha"}}; });
        // A second model, started after the two-app list is in place.
        auto second = started();
        second->connectApps();
        QTRY_VERIFY(!second->connecting());
        QCOMPARE(second->message(), QString("Connected — your other ORVELA apps now have these details."));
        // Puts the built-in list back on the shared registry, which the tile lookups in
        // buttonAndPageInTheApp rely on.
        NyroRegistry::instance().setApps(nyroBuiltinApps());
    }

    void badge_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("tip");
        // Counts above 99 show as "99+". Zero or below hides the badge, with "0" as its text and
        // the plain tip.
        QTest::newRow("none") << 0 << false << "0" << "ORVELA apps";
        QTest::newRow("only this app") << 1 << true << "1" << "ORVELA apps · Update available";
        QTest::newRow("many") << 120 << true << "99+" << "ORVELA apps · Update available";
        QTest::newRow("below zero") << -3 << false << "0" << "ORVELA apps";
    }
    void badge()
    {
        QFETCH(int, count);
        QFETCH(bool, shown);
        QFETCH(QString, text);
        QFETCH(QString, tip);
        // A badge of its own, not the shared instance, so data rows do not affect each other.
        NyroAppsBadge badge(nullptr);
        badge.setCount(count);
        QCOMPARE(badge.shown(), shown);
        QCOMPARE(badge.countText(), text);
        QCOMPARE(badge.tip(), tip);
    }

    void automaticCheckOncePerRun()
    {
        NyroAppsBadge badge(nullptr);
        int runs = 0;
        badge.buttonShown();
        // Set after the first frame: starts at once, and only once.
        badge.setAutomaticCheck([&runs] { ++runs; });
        QCOMPARE(runs, 1);
        // The second pair does not run the check again: it runs once per badge object.
        badge.buttonShown();
        badge.setAutomaticCheck([&runs] { ++runs; });
        QCOMPARE(runs, 1);
        // The check on demand waits for a running one.
        int asked = 0;
        badge.setCheckOnDemand([&asked] { ++asked; });
        // checkNow asks once while idle; while setChecking(true) holds, a second checkNow is
        // ignored, so asked stays 1.
        badge.checkNow();
        badge.setChecking(true);
        badge.checkNow();
        QCOMPARE(asked, 1);
    }

    void buttonAndPageInTheApp()
    {
        QQuickView view;
        // The whole application in a 1280x720 view; items are found by their objectName.
        QVERIFY(testsupport::startRealApp(view, QSize(1280, 720)));
        QQuickItem *button = findItem(view.rootObject(), "nyro-apps-button");
        QVERIFY(button);
        QQuickItem *badgeItem = findItem(button, "nyro-apps-badge");
        QVERIFY(badgeItem);
        QTRY_VERIFY(button->isVisible());
        QVERIFY(!badgeItem->isVisible());
        // The badge follows the shared count at once, with no retrying check needed.
        NyroAppsBadge::instance().setCount(1);
        QVERIFY(badgeItem->isVisible());
        QCOMPARE(findItem(button, "nyro-apps-badge-text")->property("text").toString(), QString("1"));
        NyroAppsBadge::instance().setCount(0);
        QVERIFY(!badgeItem->isVisible());

        // A click 20 pixels in from the button's top-left corner opens the page.
        QTest::mouseClick(&view, Qt::LeftButton, {}, button->mapToScene(QPointF(20, 20)).toPoint());
        // The page, its list and its tiles appear asynchronously, hence the retrying checks.
        QTRY_VERIFY(findItem(view.rootObject(), "nyro-apps-page"));
        QQuickItem *page = findItem(view.rootObject(), "nyro-apps-page");
        QTRY_VERIFY(findItem(page, "nyro-apps-list") && findItem(page, "nyro-apps-list")->isVisible());
        QTRY_VERIFY(findItem(page, "nyro-app-tile-udhaar"));
        // The own app has no tile; the self-update row stands in for it.
        QVERIFY(!findItem(page, "nyro-app-tile-kalvora"));
        QVERIFY(findItem(page, "nyro-self-update-row"));

        const QString shots = qEnvironmentVariable("KALVORA_SHOT_DIR");
        // Without the folder setting the test ends here.
        if (shots.isEmpty())
            return;
        QDir().mkpath(shots);
        // Eight page images: two languages times two widths times badge off and on, named
        // apps-<lang>-<width>-badge<count>.png.
        for (const char *lang : {"en", "ta"}) {
            settle(setLang(QString::fromLatin1(lang)));
            for (int width : {1280, 800}) {
                view.resize(width, 720);
                for (int count : {0, 1}) {
                    NyroAppsBadge::instance().setCount(count);
                    // The wait lets the language change, resize and badge settle before the window
                    // is grabbed.
                    QTest::qWait(400);
                    view.grabWindow().save(
                        QStringLiteral("%1/apps-%2-%3-badge%4.png").arg(shots, lang).arg(width).arg(count));
                }
            }
        }
        // The button with its badge, on the home shell.
        QVERIFY(QMetaObject::invokeMethod(findItem(page, "backButton"), "activated"));
        for (const char *lang : {"en", "ta"}) {
            settle(setLang(QString::fromLatin1(lang)));
            view.resize(800, 720);
            NyroAppsBadge::instance().setCount(1);
            QTest::qWait(600);
            view.grabWindow().save(QStringLiteral("%1/home-%2-800-badge1.png").arg(shots, lang));
        }
        // Leaves the language on English after the shots.
        settle(setLang(QStringLiteral("en")));
    }
};

KALVORA_TEST_MAIN(TestNyroAppsPage)
#include "test_nyro_apps_page.moc"
