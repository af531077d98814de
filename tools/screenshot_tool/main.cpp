// Renders the real application offscreen and writes a PNG: what a user would
// see at a given window size, tab and language, with the current HOME/XDG
// folders and service origin.
#include "i18n/i18n.h"
#include "kalvora_app.h"
#include "main.h"

#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QQuickView>
#include <QQuickItem>
#include <QTest>
#include <QTimer>

#include <QCoro/QCoroSignal>
#include <QCoro/QCoroTimer>

#include <cstdio>

namespace {

// Walks the visual item tree, which also reaches items made by repeaters
// and loaders (they are not always QObject children of their parent).
QQuickItem *findItem(QQuickItem *item, const QString &name)
{
    if (!item)
        return nullptr;
    if (item->objectName() == name && item->isVisible())
        return item;
    const auto children = item->childItems();
    for (QQuickItem *child : children) {
        if (QQuickItem *found = findItem(child, name))
            return found;
    }
    return nullptr;
}

struct Options {
    QSize size{1280, 720};
    int tab = -1;
    QString lang;
    int maxWaitMs = 5000;
    int idleMs = 700;
    QString click;
    QString out;
};

QCoro::Task<int> shoot(QQuickView &view, Options options)
{
    const bool ok = co_await kalvora::startApp(view, {});
    if (!ok) {
        std::fprintf(stderr, "screenshot: the application could not start\n");
        co_return 1;
    }
    KalvoraApp &app = KalvoraApp::instance();
    if (!app.familyLoaded())
        co_await qCoro(&app, &KalvoraApp::familyLoadedChanged);

    // Choosing a language saves it, as the menu does; put the saved one back.
    const QString previousLang = appLang();
    if (!options.lang.isEmpty())
        co_await setLang(options.lang);
    if (options.tab >= 0)
        app.setTab(options.tab);

    QElapsedTimer sinceStart;
    sinceStart.start();
    QElapsedTimer sinceFrame;
    sinceFrame.start();
    QObject::connect(&view, &QQuickWindow::frameSwapped, &view, [&sinceFrame] { sinceFrame.restart(); });
    view.show();
    QTimer ticker;
    ticker.start(50);
    while (sinceStart.elapsed() < options.maxWaitMs && sinceFrame.elapsed() < options.idleMs)
        co_await qCoro(&ticker, &QTimer::timeout);

    if (!options.click.isEmpty()) {
        QQuickItem *item = findItem(view.contentItem(), options.click);
        if (!item || !item->isVisible()) {
            std::fprintf(stderr, "screenshot: no visible item named %s\n", qPrintable(options.click));
            co_return 1;
        }
        const QPoint centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
        QTest::mouseClick(&view, Qt::LeftButton, {}, centre);
        sinceStart.restart();
        sinceFrame.restart();
        while (sinceStart.elapsed() < options.maxWaitMs && sinceFrame.elapsed() < options.idleMs)
            co_await qCoro(&ticker, &QTimer::timeout);
    }

    const QImage image = view.grabWindow();
    if (!options.lang.isEmpty() && previousLang != options.lang)
        co_await setLang(previousLang);
    if (image.isNull() || !image.save(options.out)) {
        std::fprintf(stderr, "screenshot: could not write %s\n", qPrintable(options.out));
        co_return 1;
    }
    std::printf("%s (%dx%d)\n", qPrintable(options.out), image.width(), image.height());
    co_return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    kalvora::setAppIdentity();
    QGuiApplication app(argc, argv);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Writes a PNG of the running application."));
    parser.addHelpOption();
    parser.addOptions({
        {{QStringLiteral("W"), QStringLiteral("width")}, QStringLiteral("Window width."), QStringLiteral("px"), QStringLiteral("1280")},
        {{QStringLiteral("H"), QStringLiteral("height")}, QStringLiteral("Window height."), QStringLiteral("px"), QStringLiteral("720")},
        {QStringLiteral("tab"), QStringLiteral("Home tab: 0 Family, 1 Kalvora, 2 Forecast."), QStringLiteral("index")},
        {QStringLiteral("lang"), QStringLiteral("Language code, e.g. hi."), QStringLiteral("code")},
        {QStringLiteral("wait"), QStringLiteral("Longest wait for the page to settle."), QStringLiteral("ms"), QStringLiteral("5000")},
        {QStringLiteral("click"), QStringLiteral("Click the item with this objectName first."), QStringLiteral("name")},
        {QStringLiteral("idle"), QStringLiteral("Quiet time that counts as settled."), QStringLiteral("ms"), QStringLiteral("700")},
    });
    parser.addPositionalArgument(QStringLiteral("out"), QStringLiteral("PNG file to write."));
    parser.process(app);
    if (parser.positionalArguments().size() != 1)
        parser.showHelp(2);

    Options options;
    options.size = QSize(parser.value(QStringLiteral("width")).toInt(), parser.value(QStringLiteral("height")).toInt());
    if (parser.isSet(QStringLiteral("tab")))
        options.tab = parser.value(QStringLiteral("tab")).toInt();
    options.lang = parser.value(QStringLiteral("lang"));
    options.maxWaitMs = parser.value(QStringLiteral("wait")).toInt();
    options.idleMs = parser.value(QStringLiteral("idle")).toInt();
    options.click = parser.value(QStringLiteral("click"));
    options.out = parser.positionalArguments().constFirst();
    if (options.size.width() <= 0 || options.size.height() <= 0) {
        std::fprintf(stderr, "screenshot: width and height must be positive\n");
        return 2;
    }

    QQuickView view;
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.resize(options.size);
    kalvora::prepareEngine(*view.engine());
    int code = 1;
    QTimer::singleShot(0, &app, [&] {
        shoot(view, options).then([&code](int result) {
            code = result;
            QCoreApplication::exit(result);
        });
    });
    QGuiApplication::exec();
    return code;
}
