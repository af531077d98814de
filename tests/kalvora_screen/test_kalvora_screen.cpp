// The Kalvora tab on the real application in an offscreen window, asking
// the fake reading service: the spinner while a reading is on its way, the
// service's refusal with "Try again", and the saved copy under the offline
// note when the service cannot be reached.

#include "api/kalvora_service.h"
#include "utils/json_read.h"
#include "fake_service.h"
#include "i18n/i18n_state.h"
#include "kalvora_app.h"
#include "main.h"
#include "outcome.h"
#include "store/family.h"
#include "storage/preferences.h"
#include "quick_items.h"
#include "test_main.h"
#include "reading/reading_request.h"
#include "reading/sheets.h"

#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QQuickItem>
#include <QQuickView>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <utility>

using namespace Qt::StringLiterals;
using testsupport::FakeReply;
using testsupport::FakeService;
using testsupport::settle;

namespace {

using testsupport::findItem;

Family &family()
{
    return *KalvoraApp::instance().family();
}

const QByteArray revealPath = KalvoraService::revealPath.toUtf8();

int countNamed(QQuickItem *item, const QString &name)
{
    int n = item->objectName() == name ? 1 : 0;
    for (QQuickItem *child : item->childItems())
        n += countNamed(child, name);
    return n;
}

void collectRects(QQuickItem *item, const QString &name, QList<QRectF> &out, QQuickItem *frame = nullptr)
{
    frame = frame ? frame : item;
    if (item->objectName() == name)
        out.append(item->mapRectToItem(frame, item->boundingRect()));
    for (QQuickItem *child : item->childItems())
        collectRects(child, name, out, frame);
}

// The sections of a page that are not made yet although the page shows
// where they stand.
QStringList unmadeInView(QQuickItem *page, QQuickItem *item = nullptr)
{
    QStringList out;
    item = item ? item : page;
    const bool section = item->metaObject()->indexOfProperty("guessHeight") >= 0;
    if (section && item->isVisible() && !item->property("done").toBool()) {
        const QRectF at = item->mapRectToItem(page, item->boundingRect());
        if (at.intersects(QRectF(0, 0, page->width(), page->height())))
            out << item->objectName() + u" at "_s + QString::number(at.top());
    }
    for (QQuickItem *child : item->childItems())
        out << unmadeInView(page, child);
    return out;
}

} // namespace

class TestKalvoraScreen : public QObject {
    Q_OBJECT

    std::unique_ptr<FakeService> m_fake;
    std::unique_ptr<QQuickView> m_view;
    QByteArray m_reading;
    quint16 m_port = 0;

    QQuickItem *screen() const
    {
        const QQuickItem *loader = findItem(m_view->contentItem(), u"screenLoader"_s);
        return loader ? loader->property("item").value<QQuickItem *>() : nullptr;
    }
    QQuickItem *item(const QString &name) const { return findItem(screen(), name); }
    bool shown(const QString &name) const
    {
        const QQuickItem *found = item(name);
        return found && found->isVisible();
    }
    // The page of the reading has been made to its end.
    bool complete() const
    {
        const QVariant made = screen() ? screen()->property("complete") : QVariant();
        return !made.isValid() || made.toBool();
    }
    ReadingRequest *request() const
    {
        QQuickItem *current = screen();
        return current ? current->findChild<ReadingRequest *>(u"kalvoraRequest"_s) : nullptr;
    }

    // Replaces the family by members with these names while the Family tab
    // is shown; the Kalvora tab is opened afterwards by the test.
    void seed(const QStringList &names)
    {
        // The screen put away goes at the next turn of the event loop; until
        // then its request would still ask for each change made here.
        const QPointer<ReadingRequest> before = request();
        KalvoraApp::instance().goToTab(KalvoraApp::FamilyTab);
        QTRY_VERIFY(!before);
        while (family().memberCount() > 0)
            QVERIFY(settle(family().remove(family().members().first().id())).ok());
        int i = 0;
        for (const QString &name : names) {
            ++i;
            const Member m(u"id%1"_s.arg(i), name, u"198%1-03-1%1"_s.arg(i % 10));
            QVERIFY(settle(family().put(m)).ok());
        }
    }
    void openKalvora()
    {
        const QPointer<QQuickItem> before = screen();
        KalvoraApp::instance().goToTab(KalvoraApp::KalvoraTab);
        QTRY_VERIFY(screen() && screen() != before && request());
    }
    void click(QQuickItem *target)
    {
        QVERIFY(target);
        QVERIFY(target->isVisible());
        const QPoint at = target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint();
        QTest::mouseClick(m_view.get(), Qt::LeftButton, {}, at);
    }

    // The service goes out of reach: its port refuses connections until
    // cleanup() opens it again.
    void goOffline()
    {
        m_port = m_fake->port();
        m_fake->stop();
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_reading = testsupport::readingFixture(u"three_members_vaastu_en"_s);
        m_fake = std::make_unique<FakeService>();
        QVERIFY(m_fake->listen());
        // Read once, when the application makes its reading service.
        qputenv("KALVORA_SERVICE_ORIGIN", m_fake->origin().toUtf8());
        m_fake->route("POST", revealPath, FakeReply::raw(200, m_reading));

        m_view = std::make_unique<QQuickView>();
        QVERIFY(testsupport::startRealApp(*m_view, QSize(1280, 1200)));
        QTRY_VERIFY(KalvoraApp::instance().familyLoaded());
    }

    void cleanup()
    {
        if (m_port != 0)
            QVERIFY(m_fake->listen(std::exchange(m_port, 0)));
    }

    void cleanupTestCase()
    {
        m_view.reset();
        m_fake.reset();
    }

    // Saving a member while the tab is shown asks for a new reading under a
    // new key and shows the spinner until it arrives.
    void savedMemberStartsNewReading()
    {
        seed({u"Asha"_s});
        openKalvora();
        QTRY_VERIFY(shown(u"collectiveCard"_s));
        QVERIFY(!shown(u"readingSpinner"_s));
        const QString firstKey = request()->key();
        QCOMPARE(firstKey, ReadingRequest::keyOf(family().revision(), KalvoraService::thisMonth(), u"en"_s));
        const int asked = m_fake->countTo(revealPath);

        m_fake->enqueue("POST", revealPath, FakeReply::of(FakeReply::Mode::Hold, 200, m_reading));
        QVERIFY(settle(family().put(Member(u"id9"_s, u"Ravi"_s, u"1990-01-02"_s))).ok());
        QTRY_VERIFY(shown(u"readingSpinner"_s));
        QVERIFY(!shown(u"collectiveCard"_s));
        QVERIFY(request()->key() != firstKey);
        QCOMPARE(request()->status(), ReadingRequest::Loading);
        QTRY_COMPARE(m_fake->heldCount(), 1);
        QCOMPARE(m_fake->countTo(revealPath), asked + 1);
        QVERIFY(m_fake->requestsTo(revealPath).last().body.contains("Ravi"));

        m_fake->release();
        QTRY_VERIFY(shown(u"collectiveCard"_s));
        QVERIFY(!shown(u"readingSpinner"_s));
        QVERIFY(!shown(u"offlineNote"_s));
        // The cards below the window follow the first frame.
        QTRY_COMPARE(countNamed(item(u"memberGrid"_s), u"memberCard"_s), 3);
    }

    // The service language is part of the key: Marathi is asked in English
    // like English (no new request), Hindi in Hindi.
    void languageInKey()
    {
        seed({u"Asha"_s, u"Ravi"_s, u"Meera"_s, u"Kiran"_s});
        openKalvora();
        QTRY_VERIFY(shown(u"collectiveCard"_s));
        const QString key = request()->key();
        const int asked = m_fake->countTo(revealPath);

        I18n::instance().applyLang(u"mr"_s);
        QCOMPARE(request()->key(), key);
        QCOMPARE(request()->status(), ReadingRequest::Ready);

        I18n::instance().applyLang(u"hi"_s);
        QVERIFY(request()->key().endsWith(u"|hi"_s));
        QTRY_COMPARE(m_fake->countTo(revealPath), asked + 1);
        QVERIFY(m_fake->requestsTo(revealPath).last().body.contains("\"lang\":\"hi\""));
        QTRY_VERIFY(shown(u"collectiveCard"_s));
        I18n::instance().applyLang(u"en"_s);
        QCOMPARE(request()->key(), key);
    }

    // Tapping a member's pillar score opens that pillar's sheet for the member.
    void memberScoreOpensPillarSheet()
    {
        seed({u"Asha"_s});
        openKalvora();
        QTRY_VERIFY(shown(u"memberCard"_s));
        QSignalSpy opened(Sheets::instance(), &Sheets::opened);
        QQuickItem *card = item(u"memberCard"_s);
        // The Health score of the first card; the fixture names its first member Vikram Rao.
        QQuickItem *score = findItem(card, u"memberScore"_s);
        QVERIFY(score);
        QTRY_VERIFY(score->width() > 0 && card->width() > 0);
        click(score);
        QTRY_COMPARE(opened.count(), 1);
        QPointer<QObject> sheet = opened.first().first().value<QObject *>();
        QVERIFY(sheet);
        const SheetView content = sheet->property("content").value<SheetView>();
        QCOMPARE(content.title, u"Health · Vikram Rao · Over All"_s);
        QMetaObject::invokeMethod(sheet, "close");
        QTRY_VERIFY(!sheet || !sheet->property("visible").toBool());
    }

    // An answer that arrives after the key changed is dropped: only the
    // newest request is shown.
    void lateAnswerIgnored()
    {
        seed({u"Kiran"_s});
        openKalvora();
        QTRY_VERIFY(shown(u"collectiveCard"_s));
        m_fake->enqueue("POST", revealPath,
                        FakeReply::of(FakeReply::Mode::Hold, 422, "{\"error\":\"Stale answer.\"}"));
        QVERIFY(settle(family().put(Member(u"id8"_s, u"Dev"_s, u"1991-02-03"_s))).ok());
        QTRY_COMPARE(m_fake->heldCount(), 1);
        // Joins the held flight, to know when its answer has arrived.
        const QFuture<Reading> stale = KalvoraApp::instance().service()->reveal(family().requestBody(request()->month(), KalvoraService::engineLang()));
        QVERIFY(settle(family().put(Member(u"id7"_s, u"Lata"_s, u"1992-03-04"_s))).ok());
        QTRY_VERIFY(shown(u"collectiveCard"_s));
        m_fake->release();
        QCOMPARE(settle(stale).apiStatus(), 422);
        QCoreApplication::processEvents();
        QCOMPARE(request()->status(), ReadingRequest::Ready);
        QVERIFY(!shown(u"readingError"_s));
    }

    // A refusal shows the service's own message and "Try again", which asks again.
    void refusalShowsMessage()
    {
        seed({u"Meera"_s, u"Om"_s});
        m_fake->enqueue("POST", revealPath, FakeReply::json(422, {{"error", "Date of birth is not valid."}}));
        const int asked = m_fake->countTo(revealPath);
        openKalvora();
        QTRY_VERIFY(shown(u"readingError"_s));
        QCOMPARE(request()->status(), ReadingRequest::Failed);
        QCOMPARE(request()->errorMessage(), u"Date of birth is not valid."_s);
        QQuickItem *error = item(u"readingError"_s);
        QCOMPARE(findItem(error, u"emptyText"_s)->property("text").toString(),
                 u"Date of birth is not valid."_s);
        QVERIFY(shown(u"readingRetry"_s));
        QVERIFY(!shown(u"kalvoraView"_s));

        click(item(u"readingRetry"_s));
        QTRY_VERIFY(shown(u"collectiveCard"_s));
        QCOMPARE(m_fake->countTo(revealPath), asked + 2);
        QVERIFY(!shown(u"readingError"_s));
    }

    // A part the service sent incomplete shows its "could not be shown"
    // panel in its place, the rest of the page as usual; "Try again" asks
    // again. The panels of the parts that are whole are not made at all.
    void brokenPartsShowTheirPanels_data()
    {
        QTest::addColumn<QStringList>("cut"); // fields of "fam" left out
        QTest::addColumn<QStringList>("panels");
        QTest::newRow("whole") << QStringList() << QStringList();
        QTest::newRow("matrix") << QStringList{u"collective_matrix"_s} << QStringList{u"matrixError"_s};
        QTest::newRow("collective score, which the matrix needs too")
            << QStringList{u"collective_overall"_s} << QStringList{u"collectiveError"_s, u"matrixError"_s};
        QTest::newRow("members") << QStringList{u"members"_s}
                                 << QStringList{u"membersError"_s, u"matrixError"_s};
    }
    void brokenPartsShowTheirPanels()
    {
        QFETCH(QStringList, cut);
        QFETCH(QStringList, panels);
        // A family of its own, so that no answer is remembered for it.
        seed({u"Lata"_s, QString::fromLatin1(QTest::currentDataTag())});
        nlohmann::ordered_json answer = jsonread::parse(m_reading);
        for (const QString &field : cut)
            answer["fam"].erase(field.toStdString());
        m_fake->enqueue("POST", revealPath, FakeReply::json(200, answer));
        const int asked = m_fake->countTo(revealPath);
        openKalvora();
        QTRY_VERIFY(shown(u"kalvoraView"_s) && complete());

        for (const QString &name : {u"collectiveError"_s, u"membersError"_s, u"matrixError"_s})
            QCOMPARE(shown(name), panels.contains(name));
        QCOMPARE(countNamed(screen(), u"sectionErrorRetry"_s), panels.size());
        // Nor are those of a reading that failed or is a saved copy.
        QCOMPARE(countNamed(screen(), u"readingRetry"_s) + countNamed(screen(), u"offlineText"_s), 0);
        if (panels.isEmpty())
            return;
        QCOMPARE(findItem(item(panels.first()), u"sectionErrorText"_s)->property("text").toString(),
                 u"This part of the reading could not be shown."_s);

        click(findItem(item(panels.first()), u"sectionErrorRetry"_s));
        QTRY_COMPARE(m_fake->countTo(revealPath), asked + 2);
        QTRY_VERIFY(shown(u"kalvoraView"_s) && complete() && shown(u"matrixCard"_s));
        for (const QString &name : panels)
            QVERIFY2(!shown(name), qPrintable(name));
        QCOMPARE(countNamed(screen(), u"sectionErrorRetry"_s), 0);
    }

    // With the service out of reach, the copy saved for the same request is
    // shown complete under the offline note.
    void offlineCopyUnderNote()
    {
        seed({u"Uma"_s, u"Jai"_s, u"Noor"_s});
        const QByteArray body
            = jsonread::dump(family().requestBody(KalvoraService::thisMonth(), KalvoraService::engineLang()));
        const QString key = KalvoraService::revealKey(body);
        QVERIFY(settle(Preferences::instance().setString(KalvoraService::cachePrefix + key,
                                                         QString::fromUtf8(m_reading)))
                    .ok());
        goOffline();
        openKalvora();
        QTRY_VERIFY2(shown(u"offlineNote"_s), qPrintable(request()->errorMessage()));
        QVERIFY(request()->offline());
        QCOMPARE(item(u"offlineText"_s)->property("text").toString(),
                 u"No internet — showing the copy saved on this device."_s);
        // Sections below the first screenful are made over the next frames.
        QTRY_VERIFY(complete());
        QVERIFY(shown(u"collectiveCard"_s));
        QVERIFY(shown(u"matrixCard"_s));
        QVERIFY(shown(u"vaastuCard"_s));
        // The note sits above the page.
        QTRY_VERIFY(item(u"offlineNote"_s)->mapToScene({0, 0}).y()
                    < item(u"collectiveCard"_s)->mapToScene({0, 0}).y());
    }

    // Without a saved copy the offline message is shown, with "Try again".
    void unreachableWithoutCopy()
    {
        seed({u"Zoya"_s});
        goOffline();
        openKalvora();
        QTRY_VERIFY(shown(u"readingError"_s));
        QCOMPARE(request()->errorMessage(), KalvoraService::offlineMessage);
        QVERIFY(shown(u"readingRetry"_s));
    }

    // Ten members make a long page. The first frame after switching to the
    // tab holds what the window shows rather than the whole page; the rest
    // follows within a few frames, every section in its place. A jump to the
    // end of the page before the first frame never shows a section that
    // has not been made.
    void longPageMadeInSteps_data()
    {
        QTest::addColumn<bool>("jump");
        QTest::newRow("top") << false;
        QTest::newRow("jump to the end") << true;
    }
    void longPageMadeInSteps()
    {
        QFETCH(bool, jump);
        const QSize size = m_view->size();
        m_view->resize(1280, 720);
        const auto restore = qScopeGuard([&] { m_view->resize(size); });
        QStringList names;
        for (int i = 1; i <= 10; ++i)
            names << u"Member %1"_s.arg(i);
        seed(names);
        m_fake->enqueue("POST", revealPath,
                        FakeReply::raw(200, testsupport::readingFixture(u"ten_members_en"_s)));
        openKalvora();
        QTRY_VERIFY(item(u"kalvoraView"_s) && complete());
        QCOMPARE(countNamed(item(u"kalvoraView"_s), u"memberCard"_s), 10);

        // Again, now from the memory cache: the page is made with the tab.
        KalvoraApp::instance().goToTab(KalvoraApp::FamilyTab);
        QTRY_VERIFY(!request());
        int cardsAtFirstFrame = -1;
        QList<std::pair<QString, bool>> below;
        qint64 firstFrameAfter = -1;
        QElapsedTimer clock;
        QStringList holes;
        // Sections drawn in any frame while still being made.
        QStringList drawnUnmade;
        const auto hook = connect(
            m_view.get(), &QQuickWindow::beforeSynchronizing, this,
            [&] {
                QQuickItem *view = item(u"kalvoraView"_s);
                if (view)
                    drawnUnmade << testsupport::sectionsDrawnUnmade(view);
                if (cardsAtFirstFrame >= 0 || !view)
                    return;
                firstFrameAfter = clock.elapsed();
                cardsAtFirstFrame = countNamed(view, u"memberCard"_s);
                QQuickItem *page = item(u"kalvoraPage"_s);
                below = testsupport::sectionsBelow(page, page->mapToScene(QPointF(0, page->height())).y());
                holes = unmadeInView(page);
            },
            Qt::DirectConnection);
        const auto unhook = qScopeGuard([&] { disconnect(hook); });
        clock.start();
        KalvoraApp::instance().goToTab(KalvoraApp::KalvoraTab);
        QVERIFY(request() && request()->status() == ReadingRequest::Ready);
        QQuickItem *page = item(u"kalvoraPage"_s);
        if (jump)
            page->setProperty("contentY", page->property("contentHeight").toReal() - page->height());
        QTRY_VERIFY(cardsAtFirstFrame >= 0);
        QVERIFY2(holes.isEmpty(), qPrintable(holes.join(u", "_s)));
        // What lies below the window is begun in the background. How far it
        // has got by the first frame depends on the machine's load, so the
        // test looks at how each was begun rather than at what is done. A
        // section still being made a quarter of a second after it began is
        // finished at once; on a machine so loaded that the first frame comes
        // later than that, this cannot be seen.
        if (!jump && firstFrameAfter < 200) {
            QVERIFY(cardsAtFirstFrame > 0);
            QVERIFY(below.size() >= 5);
            for (const auto &[name, background] : std::as_const(below))
                QVERIFY2(background, qPrintable(name + u" made at once below the window"_s));
        }

        QTRY_VERIFY(complete());
        QVERIFY2(drawnUnmade.isEmpty(), qPrintable(drawnUnmade.join(u", "_s)));
        QQuickItem *view = item(u"kalvoraView"_s);
        QCOMPARE(countNamed(view, u"memberCard"_s), 10);
        // The sections stack in order, each below the one before.
        qreal bottom = -1;
        for (const QString &name : {u"collectiveCard"_s, u"accuracyBanner"_s, u"memberGrid"_s, u"matrixCard"_s,
                                    u"readingCard"_s, u"reportsCard"_s, u"colourGuideCard"_s}) {
            QQuickItem *section = findItem(view, name);
            QVERIFY2(section && section->isVisible(), qPrintable(name));
            const QRectF at = section->mapRectToItem(view, section->boundingRect());
            QVERIFY2(at.top() > bottom && at.height() > 0, qPrintable(name));
            bottom = at.bottom();
        }
        // The cards fill the grid without overlapping, as tall as they are.
        QList<QRectF> cards;
        collectRects(view, u"memberCard"_s, cards);
        const QRectF grid = item(u"memberGrid"_s)->mapRectToItem(view, item(u"memberGrid"_s)->boundingRect());
        for (qsizetype i = 0; i < cards.size(); ++i) {
            QVERIFY(grid.contains(cards[i]));
            for (qsizetype j = 0; j < i; ++j)
                QVERIFY(!cards[i].intersects(cards[j]));
        }
    }
};

KALVORA_TEST_MAIN(TestKalvoraScreen)
#include "test_kalvora_screen.moc"
