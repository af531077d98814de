// Tab benchmark: with a ten-member reading already fetched, the time from
// switching to the Kalvora tab, and to the Forecast tab in its 50-year span,
// until the first frame that shows the reading and until the whole page is
// built; each against switching to the same tab while it shows the
// empty-family panel. The three cases take turns run by run (the family is
// emptied and filled again between them, outside the timed part), in an
// order that rotates every round; medians of at least 7 runs after a
// warm-up, printed with their ratios next to the goals; and the peak memory
// once the reading is first open (the goal), beside the peak over the whole
// run, which also holds the Forecast tab's pages.
//
//   kalvora_bench_tabs [--runs N] [--memory-only]
//
// --memory-only prints the memory figures without timing the tabs. Where the
// scene graph draws through a software OpenGL (Xvfb's llvmpipe), the
// figures also hold that driver's code and its copy of every texture.
//
// Runs the real application in one process, in throw-away folders, against
// a small local service that answers every reading with the ten-member
// fixture.
#include "kalvora_app.h"
#include "main.h"
#include "screens/forecast/forecast_view_model.h"
#include "storage/preferences.h"
#include "store/family.h"
#include "store/member.h"

#include <QCoro/QCoroTask>

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QPointer>
#include <QQuickItem>
#include <QQuickView>
#include <QSGRendererInterface>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <functional>

namespace {

// Against switching to the empty-family panel.
constexpr double kFirstFrameGoal = 2;
constexpr double kWholePageGoal = 4;
constexpr double kMemoryGoalMiB = 130;
constexpr int kMinRuns = 7;

// Answers every request on loopback with one JSON body.
class ReadingServer : public QObject {
public:
    explicit ReadingServer(QByteArray body) : m_body(std::move(body))
    {
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection())
                serve(socket);
        });
    }
    bool listen() { return m_server.listen(QHostAddress::LocalHost, 0); }
    QString origin() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()); }
    int answered = 0;

private:
    void serve(QTcpSocket *socket)
    {
        auto buffer = std::make_shared<QByteArray>();
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
            *buffer += socket->readAll();
            const qsizetype end = buffer->indexOf("\r\n\r\n");
            if (end < 0)
                return;
            qsizetype length = 0;
            for (const QByteArray &line : buffer->left(end).split('\n')) {
                if (line.toLower().startsWith("content-length:"))
                    length = line.mid(15).trimmed().toLongLong();
            }
            if (buffer->size() < end + 4 + length)
                return;
            ++answered;
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\n"
                          "Content-Length: "
                          + QByteArray::number(m_body.size()) + "\r\n\r\n" + m_body);
            socket->disconnectFromHost();
        });
    }

    QTcpServer m_server;
    QByteArray m_body;
};

QQuickItem *findItem(QQuickItem *item, const QString &name)
{
    if (!item)
        return nullptr;
    if (item->objectName() == name && item->isVisible())
        return item;
    for (QQuickItem *child : item->childItems()) {
        if (QQuickItem *found = findItem(child, name))
            return found;
    }
    return nullptr;
}

// Runs the event loop until `done` holds or `ms` pass; false on time-out.
// The loop sleeps until an event comes or the 5 ms tick, so that checking
// takes no time from the work being measured.
bool waitFor(const std::function<bool()> &done, int ms = 20000)
{
    QElapsedTimer timer;
    timer.start();
    QTimer tick;
    tick.start(5);
    while (!done()) {
        if (timer.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        // As the event loop would: the screens left behind are deleted.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

// A field of /proc/self/status in KiB ("VmHWM", the peak resident size so
// far; "VmRSS", the resident size now); 0 where it cannot be read.
qint64 statusKb(const QByteArray &field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field + ':'))
            return line.mid(field.size() + 1).trimmed().split(' ').first().toLongLong();
    }
    return 0;
}

// The renderer the figures were taken with: platform and graphics API.
QByteArray rendererName(const QQuickWindow &window)
{
    QByteArray api;
    switch (window.rendererInterface() ? window.rendererInterface()->graphicsApi()
                                       : QSGRendererInterface::Unknown) {
    case QSGRendererInterface::Software:
        api = "software";
        break;
    case QSGRendererInterface::OpenGL:
        api = "OpenGL";
        break;
    case QSGRendererInterface::Vulkan:
        api = "Vulkan";
        break;
    default:
        api = "other";
        break;
    }
    return QGuiApplication::platformName().toUtf8() + " platform, " + api + " scene graph";
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    const qsizetype n = values.size();
    return n == 0 ? -1 : (n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2);
}

qsizetype countItems(const QQuickItem *item)
{
    if (!item)
        return 0;
    qsizetype n = 1;
    for (const QQuickItem *child : item->childItems())
        n += countItems(child);
    return n;
}

// The screen the tab shows now.
QQuickItem *currentScreen(QQuickView &view)
{
    QQuickItem *loader = findItem(view.rootObject(), QStringLiteral("screenLoader"));
    return loader ? loader->property("item").value<QQuickItem *>() : nullptr;
}

// How long a page must stay unchanged to count as built.
constexpr int kQuietMs = 300;

struct Timing {
    double firstMs = -1; // the first frame drawn with the reading (or panel) on screen
    double wholeMs = -1; // the page made to its end
};

// Switches to `tab` and times the first frame drawn while the item named
// `shown` was on screen, and the building of the whole page: the time the
// screen says that every part of it is made (or the first frame, for a
// screen that does not say), or any later change to the number of items
// below the root before it stays the same for kQuietMs. The items are
// counted only once the page says it is whole: a count walks some two
// thousand items, about a millisecond, on the thread that builds the page,
// and would be timed with it. `prepare` runs right after the switch, before
// any frame (the Loader builds the screen at once).
Timing switchTo(QQuickView &view, int tab, const QString &shown, const std::function<void()> &prepare = {})
{
    // Leave for the Family tab and let it settle.
    KalvoraApp::instance().setTab(0);
    waitFor([] { return false; }, kQuietMs);

    QElapsedTimer timer;
    timer.start();
    std::atomic<bool> showing = false;
    // When the first frame with the item on screen was swapped, in ns.
    std::atomic<qint64> drawnNs = -1;
    const auto before = QObject::connect(
        &view, &QQuickWindow::beforeSynchronizing, &view,
        [&] {
            if (!showing)
                showing = findItem(view.rootObject(), shown) != nullptr;
        },
        Qt::DirectConnection);
    const auto after = QObject::connect(
        &view, &QQuickWindow::frameSwapped, &view,
        [&] {
            if (showing && drawnNs < 0)
                drawnNs = timer.nsecsElapsed();
        },
        Qt::DirectConnection);

    Timing timing;
    timer.start();
    KalvoraApp::instance().setTab(tab);
    if (prepare)
        prepare();
    view.update();
    const QPointer<QQuickItem> screen = currentScreen(view);
    const auto pageComplete = [&screen] {
        const QVariant made = screen ? screen->property("complete") : QVariant();
        return !made.isValid() || made.toBool();
    };
    double completeAt = -1;
    qsizetype items = -1;
    double changed = -1;
    double counted = 0;
    const bool ok = waitFor([&] {
        const double now = timer.nsecsElapsed() / 1e6;
        if (timing.firstMs < 0) {
            if (drawnNs >= 0)
                timing.firstMs = drawnNs / 1e6;
            else if (!showing)
                view.update();
        }
        if (timing.firstMs < 0 || completeAt < 0) {
            if (pageComplete())
                completeAt = completeAt < 0 ? now : completeAt;
            else
                completeAt = -1;
            return false;
        }
        // The page is whole; from here on it must stay as it is.
        if (now - counted >= 50) {
            counted = now;
            const qsizetype count = countItems(view.rootObject());
            if (items >= 0 && count != items)
                changed = now;
            items = count;
        }
        return now - std::max({changed, completeAt, timing.firstMs}) >= kQuietMs;
    });
    QObject::disconnect(before);
    QObject::disconnect(after);
    if (!ok)
        return {};
    timing.wholeMs = std::max({changed, completeAt, timing.firstMs});
    return timing;
}

struct Case {
    const char *name;
    int tab;
    QString shown;
    bool withFamily;
    std::function<void()> prepare;
    QList<double> first;
    QList<double> whole;
};

} // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir home;
    for (const char *var : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"})
        qputenv(var, home.path().toUtf8());
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    QGuiApplication app(argc, argv);
    QFile fixture(QStringLiteral(KALVORA_SOURCE_DIR "/tests/fixtures/readings/ten_members_en.json"));
    if (!fixture.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "bench_tabs: cannot read %s\n", qPrintable(fixture.fileName()));
        return 1;
    }
    ReadingServer server(fixture.readAll());
    if (!server.listen())
        return 1;
    qputenv("KALVORA_SERVICE_ORIGIN", server.origin().toUtf8());

    QQuickView view;
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.resize(1280, 800);
    kalvora::prepareEngine(*view.engine());
    if (!QCoro::waitFor(kalvora::startApp(view, {}))) {
        std::fprintf(stderr, "bench_tabs: the application did not start\n");
        return 1;
    }
    view.show();
    if (!waitFor([] { return KalvoraApp::instance().familyLoaded(); }))
        return 1;

    int runs = 9;
    QStringList args = QCoreApplication::arguments().mid(1);
    const bool memoryOnly = args.removeAll(QStringLiteral("--memory-only")) > 0;
    if (args.size() == 2 && args[0] == QLatin1String("--runs"))
        runs = args[1].toInt();
    if ((!args.isEmpty() && args.size() != 2) || runs < kMinRuns) {
        std::fputs("usage: kalvora_bench_tabs [--runs N (at least 7)] [--memory-only]\n", stderr);
        return 2;
    }

    Family *family = KalvoraApp::instance().family();
    QList<Member> members;
    for (int i = 0; i < 10; ++i) {
        members.append(Member(Family::newId(), QStringLiteral("Member %1").arg(i + 1),
                              QStringLiteral("19%1-0%2-1%3").arg(60 + 3 * i).arg(1 + i % 9).arg(i % 10),
                              QStringLiteral("07:30"), QStringLiteral("Pune")));
    }
    // The empty family for the yardstick, the ten members for the reading;
    // always the same members in the same order, so that the reading is the
    // one in the memory cache.
    // Changed on the Family tab only: a reading screen on show would ask for
    // the reading of every family on the way.
    const auto setFamily = [&](bool full) {
        KalvoraApp::instance().setTab(0);
        waitFor([] { return false; }, 50);
        if (full && family->memberCount() == 0) {
            for (const Member &member : members)
                QCoro::waitFor(family->put(member));
        } else if (!full) {
            for (const Member &member : members)
                QCoro::waitFor(family->remove(member.id()));
        }
    };
    const auto fiftyYears = [&view] {
        QQuickItem *screen = currentScreen(view);
        if (auto *model = screen ? screen->findChild<ForecastViewModel *>() : nullptr)
            model->setSpan(ForecastViewModel::Life);
    };

    // Fetch the reading once, so that both tabs find it in the memory cache.
    setFamily(true);
    KalvoraApp::instance().setTab(1);
    if (!waitFor([&] { return findItem(view.rootObject(), QStringLiteral("collectiveCard")) != nullptr; })) {
        std::fprintf(stderr, "bench_tabs: the reading did not arrive\n");
        return 1;
    }
    // The memory goal: the peak of a process that has opened the reading,
    // taken once its page is whole (nothing changed for a while).
    qsizetype lastCount = -1;
    QElapsedTimer quiet;
    quiet.start();
    waitFor([&] {
        const qsizetype count = countItems(view.rootObject());
        if (count != lastCount) {
            lastCount = count;
            quiet.restart();
        }
        return quiet.elapsed() >= 1000;
    });
    const qint64 openPeakKb = statusKb("VmHWM");
    const qint64 openNowKb = statusKb("VmRSS");
    const auto printMemory = [&] {
        const double mib = openPeakKb / 1024.0;
        std::printf("\nmemory (%s)\n", rendererName(view).constData());
        std::printf("  peak RSS once the ten-member reading is open: %.1f MiB (goal: at most %.0f MiB) %s\n", mib,
                    kMemoryGoalMiB, mib <= kMemoryGoalMiB ? "met" : "NOT met");
        std::printf("  resident then: %.1f MiB\n", openNowKb / 1024.0);
    };
    if (memoryOnly) {
        printMemory();
        return 0;
    }

    QList<Case> cases{
        {"empty-family panel", 1, QStringLiteral("noFamily"), false, {}, {}, {}},
        {"Kalvora tab", 1, QStringLiteral("collectiveCard"), true, {}, {}, {}},
        // The first of the four sheets: those below the window are made over
        // the following frames, which the whole-page time covers.
        {"Forecast tab, 50 years", 2, QStringLiteral("lifeSheet_0"), true, fiftyYears, {}, {}},
    };
    for (Case &c : cases) { // warm-up
        setFamily(c.withFamily);
        switchTo(view, c.tab, c.shown, c.prepare);
    }
    const int asked = server.answered;
    for (int round = 0; round < runs; ++round) {
        for (qsizetype k = 0; k < cases.size(); ++k) {
            Case &c = cases[(round + k) % cases.size()];
            setFamily(c.withFamily);
            const Timing timing = switchTo(view, c.tab, c.shown, c.prepare);
            std::printf("%-24s run %d: first frame %8.1f ms, whole page %8.1f ms\n", c.name, round + 1,
                        timing.firstMs, timing.wholeMs);
            if (timing.firstMs >= 0) {
                c.first.append(timing.firstMs);
                c.whole.append(timing.wholeMs);
            }
        }
    }

    const double e = median(cases[0].first);
    const double eWhole = median(cases[0].whole);
    std::printf("\nswitch to the tab, median of %d alternating runs after a warm-up\n", runs);
    std::printf("  %-24s first frame %8.1f ms, whole page %8.1f ms\n", "empty-family panel:", e, eWhole);
    for (qsizetype i = 1; i < cases.size(); ++i) {
        const Case &c = cases[i];
        const double first = median(c.first);
        const double whole = median(c.whole);
        const QByteArray name = QByteArray(c.name) + ':';
        if (e <= 0 || eWhole <= 0 || first < 0) {
            std::printf("  %-24s not measured\n", name.constData());
            continue;
        }
        std::printf("  %-24s first frame %8.1f ms = %.2f x (goal: at most %.0f x) %s\n", name.constData(),
                    first, first / e, kFirstFrameGoal, first / e <= kFirstFrameGoal ? "met" : "NOT met");
        std::printf("  %-24s whole page  %8.1f ms = %.2f x (goal: at most %.0f x) %s\n", "", whole,
                    whole / eWhole, kWholePageGoal, whole / eWhole <= kWholePageGoal ? "met" : "NOT met");
    }
    std::printf("  readings fetched while measuring: %d (0 expected: the reading is cached)\n",
                server.answered - asked);
    printMemory();
    std::printf("  peak RSS over the whole run (every switch above, the 50-year span included): %.1f MiB\n",
                statusKb("VmHWM") / 1024.0);
    return 0;
}
