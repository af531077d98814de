// Startup benchmark: time from process start to the first drawn frame of
// kalvora_desktop (empty family) against a bare Qt Quick window of the same
// size, 5 runs each after a warm-up; prints medians, their ratio and the
// peak resident memory of both.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

struct Run {
    double ms = -1;
    qint64 peakKb = 0;
};

Run runOnce(const QString &program, const QString &home)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("KALVORA_BENCH_FIRST_FRAME"), QStringLiteral("1"));
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
    if (!env.contains(QStringLiteral("DISPLAY")) && !env.contains(QStringLiteral("QT_QPA_PLATFORM")))
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::SeparateChannels);

    QElapsedTimer timer;
    timer.start();
    process.start(program, {});
    Run run;
    QByteArray out;
    while (process.state() != QProcess::NotRunning || process.bytesAvailable() > 0) {
        process.waitForReadyRead(50);
        out += process.readAllStandardOutput();
        const qsizetype at = out.indexOf("first-frame ");
        if (at >= 0 && out.indexOf('\n', at) > at) {
            run.ms = timer.nsecsElapsed() / 1e6;
            run.peakKb = out.mid(at + 12, out.indexOf('\n', at) - at - 12).trimmed().toLongLong();
            break;
        }
        if (timer.elapsed() > 30000)
            break;
    }
    process.waitForFinished(10000);
    if (process.state() != QProcess::NotRunning)
        process.kill();
    return run;
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    const qsizetype n = values.size();
    return n == 0 ? -1 : (n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2);
}

struct Summary {
    double medianMs;
    qint64 peakKb;
};

Summary measure(const QString &name, const QString &program, int runs)
{
    QTemporaryDir home;
    runOnce(program, home.path()); // warm-up: page cache, font cache
    QList<double> times;
    qint64 peak = 0;
    for (int i = 0; i < runs; ++i) {
        const Run run = runOnce(program, home.path());
        if (run.ms < 0) {
            std::printf("%-16s run %d: no first frame reported\n", qPrintable(name), i + 1);
            continue;
        }
        times.append(run.ms);
        peak = std::max(peak, run.peakKb);
        std::printf("%-16s run %d: %8.1f ms  peak RSS %7.1f MiB\n", qPrintable(name), i + 1, run.ms,
                    run.peakKb / 1024.0);
    }
    return {median(times), peak};
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QString bin = QCoreApplication::applicationDirPath();
    const int runs = 5;
    const Summary bare = measure(QStringLiteral("bare window"), bin + QStringLiteral("/kalvora_bench_bare_window"), runs);
    const Summary kalvora = measure(QStringLiteral("kalvora_desktop"), bin + QStringLiteral("/kalvora_desktop"), runs);
    std::printf("\nstart to first frame, median of %d runs after a warm-up\n", runs);
    std::printf("  bare Qt Quick window: %8.1f ms   peak RSS %7.1f MiB\n", bare.medianMs, bare.peakKb / 1024.0);
    std::printf("  kalvora_desktop:      %8.1f ms   peak RSS %7.1f MiB\n", kalvora.medianMs, kalvora.peakKb / 1024.0);
    if (bare.medianMs > 0 && kalvora.medianMs > 0) {
        const double ratio = kalvora.medianMs / bare.medianMs;
        std::printf("  ratio: %.2f (goal: at most 1.50) %s\n", ratio, ratio <= 1.5 ? "met" : "NOT met");
        std::printf("  memory ratio: %.2f\n", double(kalvora.peakKb) / double(bare.peakKb));
    }
    return 0;
}
