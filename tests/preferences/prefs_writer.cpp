// Helper process of test_preferences.
//
//   prefs_writer <file> <first>   prints "opening", then writes the numbered
//                                 sequence from <first> on, printing
//                                 "committed <n>" once write n has
//                                 completed; runs until killed.
//   prefs_writer --instance-exit  queues writes on the process-wide store
//                                 and quits without awaiting them.

#include "main.h"
#include "storage/preferences.h"
#include "write_sequence.h"

#include <QCoreApplication>
#include <QTimer>

#include <cstdio>

namespace {

QCoro::Task<bool> writeStep(Preferences &prefs, qint64 n)
{
    const QString key = writesequence::key(n);
    const QVariant value = writesequence::value(n);
    if (value.typeId() == QMetaType::QString)
        co_return co_await prefs.setString(key, value.toString());
    if (value.typeId() == QMetaType::QStringList)
        co_return co_await prefs.setStringList(key, value.toStringList());
    co_return co_await prefs.setInt(key, value.toLongLong());
}

QCoro::Task<> writeForever(Preferences &prefs, qint64 first)
{
    for (qint64 n = first;; ++n) {
        if (!co_await writeStep(prefs, n)) {
            std::fprintf(stderr, "write %lld failed\n", static_cast<long long>(n));
            QCoreApplication::exit(2);
            co_return;
        }
        std::printf("committed %lld\n", static_cast<long long>(n));
        std::fflush(stdout);
    }
}

} // namespace

int main(int argc, char *argv[])
{
    kalvora::setAppIdentity();
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();

    if (args.value(1) == QLatin1String("--instance-exit")) {
        Preferences &prefs = Preferences::instance();
        std::printf("path %s\n", qPrintable(prefs.filePath()));
        std::fflush(stdout);
        prefs.setStringList(QStringLiteral("exit.list"), {QStringLiteral("a"), QStringLiteral("b")});
        for (int i = 0; i < 50; ++i)
            prefs.setInt(QStringLiteral("exit.count"), i);
        QTimer::singleShot(0, &app, &QCoreApplication::quit);
        return app.exec();
    }

    if (args.size() != 3) {
        std::fprintf(stderr, "usage: prefs_writer <file> <first> | --instance-exit\n");
        return 1;
    }
    // The store opens its file with the first request, right after this.
    std::printf("opening\n");
    std::fflush(stdout);
    Preferences prefs(args.at(1));
    auto run = writeForever(prefs, args.at(2).toLongLong());
    return app.exec();
}
