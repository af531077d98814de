// kalvora_refservice: the local reference reading service on 127.0.0.1.
//
//   kalvora_refservice [--port N] [--data DIR] [--threads N] [--max-connections N]
//                      [--request-time MS] [--idle-time MS] [--no-placements]
//                      [--ai-url URL] [--ai-model NAME] [--ai-time-limit S]
//   kalvora_refservice --data DIR --publish-update PACKAGE.zip --build N
//   kalvora_refservice --data DIR --print-update-key
//   kalvora_refservice [--data DIR] --add-account LOGIN [--name NAME]
//   kalvora_refservice [--data DIR] --reset-password LOGIN
//
// The account commands read the password from standard input and exit.
//
// The AI polish of readings goes to an OpenAI-compatible chat-completions endpoint at
// --ai-url (https, or plain http on this machine), with the key from KALVORA_AI_KEY or the
// first line of the file ai_key in the data folder. Without --ai-url it answers "no_key".
//
// The first line of standard output is "listening on 127.0.0.1:PORT". SIGINT and SIGTERM
// stop it.

#include "account_command.h"
#include "ai_routes.h"
#include "all_routes.h"
#include "http_front.h"
#include "placement_routes.h"
#include "reference_server.h"
#include "update_publisher.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QDir>
#include <QStandardPaths>

#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {
// A whole number from lo to hi given for an option, or nothing.
std::optional<long> number(const QCommandLineParser &args, const QString &name, long lo, long hi)
{
    bool ok = false;
    const long v = args.value(name).toLong(&ok);
    if (!ok || v < lo || v > hi) {
        std::fprintf(stderr, "invalid --%s\n", qPrintable(name));
        return std::nullopt;
    }
    return v;
}
} // namespace

int main(int argc, char **argv)
{
    // A reading takes a few megabytes in many blocks and lets them go at once. Keep that memory
    // for the next reading instead of handing it back to the system and faulting it in again.
    mallopt(M_MMAP_THRESHOLD, 64 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
    // Reports are drawn with Qt's painter, which needs a GUI application; it never opens a window.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kalvora-refservice"));

    HttpLimits limits;
    QCommandLineParser args;
    args.setApplicationDescription(QStringLiteral("Local reference reading service"));
    args.addHelpOption();
    args.addOption({QStringLiteral("port"), QStringLiteral("Port on 127.0.0.1 (0 for a free one)."),
                    QStringLiteral("N"), QStringLiteral("0")});
    args.addOption({QStringLiteral("data"), QStringLiteral("Data folder."), QStringLiteral("DIR")});
    args.addOption({QStringLiteral("threads"),
                    QStringLiteral("Network threads and answer threads, each (0: one per core)."),
                    QStringLiteral("N"), QStringLiteral("0")});
    args.addOption({QStringLiteral("max-connections"), QStringLiteral("Connections open at once."),
                    QStringLiteral("N"), QString::number(limits.maxConnections)});
    args.addOption({QStringLiteral("request-time"),
                    QStringLiteral("Milliseconds a client has to send a whole request."), QStringLiteral("MS"),
                    QString::number(limits.requestTime.count())});
    args.addOption({QStringLiteral("idle-time"),
                    QStringLiteral("Milliseconds a kept-alive connection may wait for its next request."),
                    QStringLiteral("MS"), QString::number(limits.idleTime.count())});
    args.addOption({QStringLiteral("publish-update"),
                    QStringLiteral("Sign a package of the application and offer it from then on."),
                    QStringLiteral("PACKAGE.zip")});
    args.addOption({QStringLiteral("build"), QStringLiteral("Build number of the published package."),
                    QStringLiteral("N")});
    args.addOption({QStringLiteral("print-update-key"),
                    QStringLiteral("Print the public key the application checks packages with.")});
    args.addOption({QStringLiteral("add-account"),
                    QStringLiteral("Create the account LOGIN (or give it a new password), then exit."),
                    QStringLiteral("LOGIN")});
    args.addOption({QStringLiteral("name"), QStringLiteral("The account holder's name, with --add-account."),
                    QStringLiteral("NAME")});
    args.addOption({QStringLiteral("reset-password"),
                    QStringLiteral("Set a new password for the account LOGIN, then exit."), QStringLiteral("LOGIN")});
    args.addOption({QStringLiteral("ai-url"), QStringLiteral("Chat-completions address of the AI backend."),
                    QStringLiteral("URL")});
    args.addOption({QStringLiteral("ai-model"), QStringLiteral("Model asked for AI readings."), QStringLiteral("NAME")});
    args.addOption({QStringLiteral("ai-time-limit"), QStringLiteral("Seconds an AI reading may take."),
                    QStringLiteral("S"), QStringLiteral("45")});
    args.addOption({QStringLiteral("no-placements"), QStringLiteral("Serve no announcements to the applications.")});
    args.process(app);
    PlacementRoutes::setServedByDefault(!args.isSet(QStringLiteral("no-placements")));

    const auto port = number(args, QStringLiteral("port"), 0, 65535);
    const auto threads = number(args, QStringLiteral("threads"), 0, 256);
    const auto connections = number(args, QStringLiteral("max-connections"), 1, 100000);
    const auto requestTime = number(args, QStringLiteral("request-time"), 1, 3600 * 1000);
    const auto idleTime = number(args, QStringLiteral("idle-time"), 1, 3600 * 1000);
    const auto aiTime = number(args, QStringLiteral("ai-time-limit"), 1, 600);
    if (!port || !threads || !connections || !requestTime || !idleTime || !aiTime)
        return 2;
    limits.threads = int(*threads);
    limits.maxConnections = int(*connections);
    limits.requestTime = std::chrono::milliseconds(*requestTime);
    limits.idleTime = std::chrono::milliseconds(*idleTime);
    limits.maxBody = ReferenceServer::maxBody;

    QString dataDir = args.value(QStringLiteral("data"));
    if (dataDir.isEmpty())
        dataDir = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
            + QStringLiteral("/kalvora-refservice");
    if (!QDir().mkpath(dataDir)) {
        std::fprintf(stderr, "cannot create data folder %s\n", qPrintable(dataDir));
        return 2;
    }

    if (args.isSet(QStringLiteral("publish-update")) || args.isSet(QStringLiteral("print-update-key"))) {
        UpdatePublisher publisher(dataDir);
        QString error;
        if (args.isSet(QStringLiteral("publish-update"))) {
            bool ok = false;
            const qint64 build = args.value(QStringLiteral("build")).toLongLong(&ok);
            if (!ok || build <= 0) {
                std::fprintf(stderr, "invalid --build\n");
                return 2;
            }
            QString offer;
            error = publisher.publish(args.value(QStringLiteral("publish-update")), build, &offer);
            if (error.isEmpty())
                std::printf("published build %lld: %s\n", static_cast<long long>(build), qPrintable(offer));
        }
        if (error.isEmpty() && args.isSet(QStringLiteral("print-update-key"))) {
            const QString key = publisher.publicKey(&error);
            if (error.isEmpty())
                std::printf("%s\n", qPrintable(key));
        }
        if (!error.isEmpty()) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
        return 0;
    }
    if (args.isSet(QStringLiteral("add-account")))
        return runAccountCommand(dataDir, AccountCommand::Add, args.value(QStringLiteral("add-account")),
                                 args.isSet(QStringLiteral("name")) ? std::optional(args.value(QStringLiteral("name")))
                                                                    : std::nullopt);
    if (args.isSet(QStringLiteral("reset-password")))
        return runAccountCommand(dataDir, AccountCommand::ResetPassword,
                                 args.value(QStringLiteral("reset-password")), std::nullopt);
    auto ai = AiSettings::fromOptions(args.value(QStringLiteral("ai-url")), args.value(QStringLiteral("ai-model")),
                                      dataDir);
    if (const auto *problem = std::get_if<QString>(&ai)) {
        std::fprintf(stderr, "invalid --ai-url: %s\n", qPrintable(*problem));
        return 2;
    }
    std::get<AiSettings>(ai).timeLimit = std::chrono::seconds(*aiTime);

    ReferenceServer server(dataDir);
    addAllRoutes(server);
    server.addRoutes(std::make_unique<AiRoutes>(std::get<AiSettings>(ai)));
    HttpFront front(server, limits);
    const auto actual = front.listen(std::uint16_t(*port));
    if (actual == 0) {
        std::fprintf(stderr, "cannot listen on 127.0.0.1:%ld\n", *port);
        return 1;
    }
    std::printf("listening on 127.0.0.1:%u\n", unsigned(actual));
    std::fflush(stdout);
    if (!front.run()) {
        // A reading still being computed holds nothing that must be kept: end now rather
        // than wait for it.
        std::fflush(stdout);
        std::_Exit(0);
    }
    return 0;
}
