// Tab benchmark: with a ten-member reading already fetched, the time from
// switching to the Kalvora tab, and to the Forecast tab in its 50-year span,
// until the first frame that shows the reading; each against switching to a
// tab that shows the empty-family panel. Median of 5 runs after a warm-up;
// prints the ratios and the peak memory.
//
// Runs the real application in one process, in throw-away folders, against
// a small local service that answers every reading with the ten-member
// fixture.
#include "kalvora_app.h"
#include "main.h"
#include "screens/forecast/forecast_view_model.h"
#include "store/family.h"
#include "store/member.h"
#include "storage/preferences.h"

#include <QCoro/QCoroTask>

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickView>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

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
bool waitFor(const std::function<bool()> &done, int ms = 20000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        // As the event loop would: the screens left behind are deleted.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

qint64 peakKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    }
    return 0;
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    const qsizetype n = values.size();
    return n == 0 ? -1 : (n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2);
}

// Milliseconds from switching to `tab` until a frame has been drawn while
// the item named `shown` was on screen; -1 when it never was. `prepare`
// runs right after the switch, before any frame (the Loader builds the
// screen at once).
double switchTo(QQuickView &view, int tab, const QString &shown, const std::function<void()> &prepare = {})
{
    // Leave for the Family tab and let it settle.
    KalvoraApp::instance().setTab(0);
    waitFor([] { return false; }, 300);

    bool showing = false;
    bool drawn = false;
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
            if (showing)
                drawn = true;
        },
        Qt::DirectConnection);

    QElapsedTimer timer;
    timer.start();
    KalvoraApp::instance().setTab(tab);
    if (prepare)
        prepare();
    view.update();
    const bool ok = waitFor([&] {
        if (!showing)
            view.update();
        return drawn;
    });
    const double ms = timer.nsecsElapsed() / 1e6;
    QObject::disconnect(before);
    QObject::disconnect(after);
    return ok ? ms : -1;
}

struct Case {
    const char *name;
    int tab;
    QString shown;
    std::function<void()> prepare;
};

QList<double> measure(QQuickView &view, const Case &c, int runs)
{
    switchTo(view, c.tab, c.shown, c.prepare); // warm-up
    QList<double> times;
    for (int i = 0; i < runs; ++i) {
        const double ms = switchTo(view, c.tab, c.shown, c.prepare);
        std::printf("%-22s run %d: %8.1f ms\n", c.name, i + 1, ms);
        if (ms >= 0)
            times.append(ms);
    }
    return times;
}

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

    const int runs = 5;
    // The yardstick: the empty family's panel.
    const QList<double> empty
        = measure(view, {"empty-family panel", 1, QStringLiteral("noFamily"), {}}, runs);

    Family *family = KalvoraApp::instance().family();
    for (int i = 0; i < 10; ++i) {
        const Member member(Family::newId(), QStringLiteral("Member %1").arg(i + 1),
                            QStringLiteral("19%1-0%2-1%3").arg(60 + 3 * i).arg(1 + i % 9).arg(i % 10),
                            QStringLiteral("07:30"), QStringLiteral("Pune"));
        QCoro::waitFor(family->put(member));
    }
    // Fetch the reading once, so that both tabs find it in the memory cache.
    KalvoraApp::instance().setTab(1);
    if (!waitFor([&] { return findItem(view.rootObject(), QStringLiteral("collectiveCard")) != nullptr; })) {
        std::fprintf(stderr, "bench_tabs: the reading did not arrive\n");
        return 1;
    }
    const int asked = server.answered;

    const QList<double> kalvora
        = measure(view, {"Kalvora tab", 1, QStringLiteral("collectiveCard"), {}}, runs);
    const auto fiftyYears = [&view] {
        QQuickItem *loader = findItem(view.rootObject(), QStringLiteral("screenLoader"));
        auto *screen = loader ? loader->property("item").value<QQuickItem *>() : nullptr;
        if (auto *model = screen ? screen->findChild<ForecastViewModel *>() : nullptr)
            model->setSpan(ForecastViewModel::Life);
    };
    const QList<double> forecast
        = measure(view, {"Forecast tab, 50 years", 2, QStringLiteral("lifeSheet_3"), fiftyYears}, runs);

    const double e = median(empty);
    const double k = median(kalvora);
    const double f = median(forecast);
    std::printf("\nswitch to first drawn frame, median of %d runs after a warm-up\n", runs);
    std::printf("  empty-family panel:     %8.1f ms\n", e);
    const auto ratio = [e](const char *name, double ms) {
        if (e <= 0 || ms < 0) {
            std::printf("  %-23s not measured\n", name);
            return;
        }
        std::printf("  %-23s %8.1f ms   ratio %.2f (goal: at most 3) %s\n", name, ms, ms / e,
                    ms / e <= 3 ? "met" : "NOT met");
    };
    ratio("Kalvora tab:", k);
    ratio("Forecast tab, 50 years:", f);
    std::printf("  readings fetched while measuring: %d\n", server.answered - asked);
    std::printf("  peak RSS with the document open: %.1f MiB\n", peakKb() / 1024.0);
    return 0;
}
