// The report card, Acharya's Edits and the AI panel on the real application
// in an offscreen window against the fake service: Report (PDF) delivers
// into Downloads and tells the path when nothing opens it, the AI panel
// shows the polished text as plain text, and the editor stores typing once
// after a burst and again when the tab is left right after a change.

#include "api/kalvora_service.h"
#include "fake_service.h"
#include "kalvora_app.h"
#include "link/nyro_access.h"
#include "outcome.h"
#include "quick_items.h"
#include "screens/acharya_edit/acharya_editor.h"
#include "screens/kalvora/ai_reading_model.h"
#include "screens/kalvora/kalvora_reports_model.h"
#include "store/family.h"
#include "store/member.h"
#include "test_main.h"
#include "utils/file_share.h"
#include "utils/platform_io.h"

#include <QFile>
#include <QQuickItem>
#include <QQuickView>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;
using testsupport::FakeReply;
using testsupport::FakeService;
using testsupport::findItem;
using testsupport::settle;
using Json = jsonread::Json;

// Documents compared by their compact JSON text.
#define QCOMPARE_JSON(actual, expected) QCOMPARE(jsonread::dump(actual), jsonread::dump(expected))

namespace {

const QByteArray draftPath = "/api/v1/acharya/drafts/tok-ui";

Family &family()
{
    return *KalvoraApp::instance().family();
}

} // namespace

class TestReportsUi : public QObject {
    Q_OBJECT

    FakeService m_fake;
    std::unique_ptr<QQuickView> m_view;
    QStringList m_opened;
    bool m_openWorks = false;

    QQuickItem *item(const QString &name) const { return findItem(m_view->contentItem(), name); }
    bool shown(const QString &name) const
    {
        const QQuickItem *found = item(name);
        return found && found->isVisible();
    }
    QString text(const QString &name) const
    {
        const QQuickItem *found = item(name);
        return found ? found->property("text").toString() : u"<missing %1>"_s.arg(name);
    }
    void click(QQuickItem *target)
    {
        QVERIFY(target);
        QVERIFY2(target->isVisible(), qPrintable(target->objectName()));
        const QPoint at = target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint();
        QTest::mousePress(m_view.get(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(m_view.get(), Qt::LeftButton, {}, at, 20);
    }
    // Scrolls the Kalvora page so that `target` is in the window.
    void reveal(QQuickItem *target)
    {
        QQuickItem *page = item(u"kalvoraPage"_s);
        QVERIFY(page && target);
        const qreal y
            = target->mapToItem(page->property("contentItem").value<QQuickItem *>(), QPointF(0, 0)).y();
        page->setProperty("contentY", qMax(0.0, y - 100));
        QTest::qWait(50);
    }
    QList<Json> saves() const
    {
        QList<Json> out;
        for (const auto &r : m_fake.requestsTo(draftPath))
            if (r.method == "POST")
                out << Json::parse(r.body.toStdString());
        return out;
    }
    void openKalvora()
    {
        KalvoraApp::instance().goToTab(KalvoraApp::KalvoraTab);
        QTRY_VERIFY_WITH_TIMEOUT(shown(u"reportsCard"_s), 20000);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_fake.listen());
        qputenv("KALVORA_SERVICE_ORIGIN", m_fake.origin().toUtf8());
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus");
        m_fake.route("POST", KalvoraService::revealPath.toUtf8(),
                     FakeReply::raw(200, testsupport::readingFixture(u"one_member_en"_s)));
        m_fake.route("POST", NyroAccess::loginPath.toUtf8(),
                     FakeReply::json(200, Json{{"ok", true}, {"token", "tok-account"}}));
        m_fake.route("GET", NyroAccess::accountPath.toUtf8(),
                     FakeReply::json(200, Json{{"ok", true}, {"customer", {{"id", 5}, {"name", "Asha"}}}}));
        m_fake.route("POST", "/api/v1/family-kalvora/docs/sync", FakeReply::json(200, Json{{"ok", true}}));
        PlatformIo::setFileOpener([this](QString path, QString) -> QCoro::Task<bool> {
            m_opened << path;
            co_return m_openWorks;
        });
        m_view = std::make_unique<QQuickView>();
        QVERIFY(testsupport::startRealApp(*m_view, QSize(1280, 900)));
        QTRY_VERIFY(KalvoraApp::instance().familyLoaded());
        QTRY_VERIFY(NyroAccess::instance().loaded());
        QVERIFY(settle(family().put(Member(u"m1"_s, u"Meera Iyer"_s, u"1990-02-14"_s))).ok());
        openKalvora();
    }

    void cleanupTestCase() { m_view.reset(); }

    // Report (PDF) without a viewer: saved under Downloads, the path told.
    void reportDelivered()
    {
        m_fake.route("POST", KalvoraReportsModel::reportPath.toUtf8(),
                     FakeReply::raw(200, "%PDF-1.7 generated", "application/pdf"));
        reveal(item(u"reportPdfButton"_s));
        click(item(u"reportPdfButton"_s));
        const QString path = FileShare::pathFor(FileShare::reportFileName);
        QTRY_COMPARE(m_opened, QStringList{path});
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("%PDF-1.7 generated"));
        QTRY_COMPARE(text(u"messageBarText"_s), u"Saved: "_s + path);
        QVERIFY(shown(u"messageBarText"_s));
        const auto sent = m_fake.requestsTo(KalvoraReportsModel::reportPath.toUtf8());
        QVERIFY(Json::parse(sent.last().body.toStdString()).contains("members"));
    }

    // The polished text in the gold panel, as plain text.
    void aiPanel()
    {
        m_fake.enqueue("POST", AiReadingModel::path.toUtf8(),
                       FakeReply::raw(200, R"({"ok":true,"text":"<b>Meera</b> shines this month."})"));
        QTRY_VERIFY_WITH_TIMEOUT(item(u"aiButton"_s), 20000);
        reveal(item(u"aiButton"_s));
        QVERIFY(!shown(u"aiPanel"_s));
        click(item(u"aiButton"_s));
        QTRY_VERIFY(shown(u"aiPanel"_s));
        QCOMPARE(text(u"aiText"_s), u"<b>Meera</b> shines this month."_s);
        QCOMPARE(item(u"aiText"_s)->property("textFormat").toInt(), int(Qt::PlainText));
        QVERIFY(item(u"aiText"_s)->property("selectByMouse").toBool());
    }

    // Signed in, the entry opens the editor; three keystrokes make one
    // save, and leaving the tab right after a change still stores it.
    void editorTypingAndLeaving()
    {
        const Json blocks
            = Json::parse(R"([["h2","Scores"],["p","Calm days ahead."],["bul",["one","two"]]])");
        m_fake.route("POST", KalvoraReportsModel::reportPath.toUtf8(),
                     FakeReply::json(200, Json{{"ok", true}, {"token", "tok-ui"}}));
        m_fake.route("GET", draftPath,
                     FakeReply::json(200,
                                     Json{{"ok", true},
                                          {"draft",
                                           {{"title", "Family Kalvora"},
                                            {"subtitle", ""},
                                            {"blocks", blocks},
                                            {"original", blocks}}}}));
        m_fake.route("POST", draftPath, FakeReply::json(200, Json{{"ok", true}}));
        const auto signedIn = settle(NyroAccess::instance().signIn(u"asha@example.in"_s, u"pw"_s));
        QVERIFY(signedIn.ok() && !signedIn.value->has_value());

        reveal(item(u"acharyaButton"_s));
        click(item(u"acharyaButton"_s));
        QTRY_VERIFY(item(u"acharyaEditScreen"_s));
        auto *editor = item(u"acharyaEditScreen"_s)->property("editor").value<AcharyaEditor *>();
        QVERIFY(editor);
        QTRY_VERIFY(editor->loaded());
        QTRY_VERIFY(shown(u"acharyaEditor"_s));
        QCOMPARE(text(u"acharyaStatus"_s), u"All changes saved"_s);
        // Fields outside the blocks are filled from the draft too.
        QTRY_COMPARE(text(u"field-%1-titleArea"_s.arg(editor->generation())), u"Family Kalvora"_s);

        const QString field = u"field-%1-t1Area"_s.arg(editor->generation());
        QTRY_VERIFY(item(field));
        reveal(item(field));
        QCOMPARE(text(field), u"Calm days ahead."_s);
        item(field)->forceActiveFocus();
        QTest::keyClick(m_view.get(), Qt::Key_End, Qt::ControlModifier);
        for (const char key : {'x', 'y', 'z'})
            QTest::keyClick(m_view.get(), key);
        QCOMPARE(text(u"acharyaStatus"_s), u"Saving…"_s);
        QCOMPARE(saves().size(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(saves().size(), 1, 20000);
        QCOMPARE_JSON(saves()[0]["blocks"][1][1], Json("Calm days ahead.xyz"));
        QTRY_COMPARE(text(u"acharyaStatus"_s), u"All changes saved"_s);
        // Typing kept the field (and its cursor): one save, no rebuild.
        QCOMPARE(text(field), u"Calm days ahead.xyz"_s);
        QVERIFY(item(field)->hasActiveFocus());

        // The block menu's Move up on the first block: a save all the same.
        QQuickItem *menuButton = item(u"blockMenuButton"_s);
        reveal(menuButton);
        click(menuButton);
        QTRY_VERIFY(shown(u"blockMoveUp"_s));
        click(item(u"blockMoveUp"_s));
        QTRY_COMPARE_WITH_TIMEOUT(saves().size(), 2, 20000);

        const QString again = u"field-%1-t1Area"_s.arg(editor->generation());
        QTRY_VERIFY(item(again));
        item(again)->forceActiveFocus();
        QTest::keyClick(m_view.get(), Qt::Key_End, Qt::ControlModifier);
        QTest::keyClick(m_view.get(), '!');
        QVERIFY(editor->savePending());
        KalvoraApp::instance().goToTab(KalvoraApp::FamilyTab);
        QTRY_COMPARE(saves().size(), 3);
        QCOMPARE_JSON(saves()[2]["blocks"][1][1], Json("Calm days ahead.xyz!"));
        QVERIFY(settle(NyroAccess::instance().signOut()).ok());
    }
};

KALVORA_TEST_MAIN(TestReportsUi)
#include "test_reports_ui.moc"
