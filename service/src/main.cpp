// kalvora_refservice: the local reference reading service on 127.0.0.1.
//
//   kalvora_refservice [--port N] [--data DIR]
//
// The first line of standard output is "listening on 127.0.0.1:PORT".

#include "reference_server.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QSocketNotifier>
#include <QStandardPaths>

#include <csignal>
#include <cstdio>
#include <sys/socket.h>
#include <unistd.h>

namespace {
int signalPipe[2] = {-1, -1};

void onSignal(int)
{
    const char c = 1;
    [[maybe_unused]] auto n = ::write(signalPipe[1], &c, 1);
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kalvora-refservice"));

    QCommandLineParser args;
    args.setApplicationDescription(QStringLiteral("Local reference reading service"));
    args.addHelpOption();
    args.addOption({QStringLiteral("port"), QStringLiteral("Port on 127.0.0.1 (0 for a free one)."),
                    QStringLiteral("N"), QStringLiteral("0")});
    args.addOption({QStringLiteral("data"), QStringLiteral("Data folder."), QStringLiteral("DIR")});
    args.process(app);

    bool ok = false;
    const uint port = args.value(QStringLiteral("port")).toUInt(&ok);
    if (!ok || port > 65535) {
        std::fprintf(stderr, "invalid --port\n");
        return 2;
    }
    QString dataDir = args.value(QStringLiteral("data"));
    if (dataDir.isEmpty())
        dataDir = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
            + QStringLiteral("/kalvora-refservice");
    if (!QDir().mkpath(dataDir)) {
        std::fprintf(stderr, "cannot create data folder %s\n", qPrintable(dataDir));
        return 2;
    }

    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) != 0)
        return 2;
    QSocketNotifier notifier(signalPipe[0], QSocketNotifier::Read);
    QObject::connect(&notifier, &QSocketNotifier::activated, &app, [] {
        char c;
        [[maybe_unused]] auto n = ::read(signalPipe[0], &c, 1);
        QCoreApplication::quit();
    });
    struct sigaction sa = {};
    sa.sa_handler = onSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);

    ReferenceServer server(dataDir);
    const quint16 actual = server.start(QHostAddress::LocalHost, quint16(port));
    if (actual == 0) {
        std::fprintf(stderr, "cannot listen on 127.0.0.1:%u\n", port);
        return 1;
    }
    std::printf("listening on 127.0.0.1:%u\n", unsigned(actual));
    std::fflush(stdout);
    return app.exec();
}
