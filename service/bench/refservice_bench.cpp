// Reveal benchmark: a 10-member family with full charts and premises.
//
//   kalvora_refservice_bench [--requests N] [--clients C]
//
// Prints the time to build one reading in process, the latency over HTTP on loopback
// (p50/p99, one client) and the throughput with C concurrent clients. Starts the service
// program that sits beside it on a free port and stops it at the end.

#include "json_util.h"
#include "reading_builder.h"
#include "reveal_request.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QTimer>

#include <algorithm>
#include <cstdio>

namespace {
QByteArray familyBody()
{
    const char *cities[] = {"Mumbai", "Delhi",   "Bengaluru", "Chennai", "Kolkata",
                            "Jaipur", "Lucknow", "Pune",      "London",  "Dubai"};
    Json members = Json::array();
    for (int i = 0; i < 10; ++i) {
        char dob[16], tob[8];
        std::snprintf(dob, sizeof dob, "%d-%02d-%02d", 1950 + 7 * i, 1 + i, 3 + 2 * i);
        std::snprintf(tob, sizeof tob, "%02d:%02d", (5 + 2 * i) % 24, (7 * i) % 60);
        members.push_back({{"name", std::string("Member ") + char('A' + i)},
                           {"dob", dob},
                           {"tob", tob},
                           {"city", cities[i]},
                           {"premises",
                            {{"home_entrance", "NE"},
                             {"home_kitchen", i % 2 ? "SE" : "NE"},
                             {"home_master_bedroom", "SW"},
                             {"home_puja_room", "NE"},
                             {"home_toilet", "WNW"},
                             {"home_staircase", "S"},
                             {"work_entrance", "E"},
                             {"work_owner_cabin", "SW"},
                             {"work_cash_locker", "N"},
                             {"entrance_pada", i % 3 ? "N4 Bhallata" : "S5 Yama"}}}});
    }
    return QByteArray::fromStdString(Json{
        {"members", members},
        {"month", "2026-07"},
        {"lang", "en"},
        {"biz",
         {{"name", "Kalvora Foods"},
          {"mobile", "9876543210"},
          {"pan", "ABCDE1234F"},
          {"gst", "27ABCDE1234F1Z5"},
          {"domain", "kalvorafoods.in"}}},
        {"biz_head", 0}}.dump());
}

double percentile(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5))];
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser args;
    args.addHelpOption();
    args.addOption({QStringLiteral("requests"), QStringLiteral("Requests per measurement."),
                    QStringLiteral("N"), QStringLiteral("200")});
    args.addOption({QStringLiteral("clients"), QStringLiteral("Concurrent clients."), QStringLiteral("C"),
                    QStringLiteral("4")});
    args.process(app);
    const int n = std::clamp(args.value(QStringLiteral("requests")).toInt(), 1, 5000);
    const int clients = std::clamp(args.value(QStringLiteral("clients")).toInt(), 1, 16);
    const QByteArray body = familyBody();

    // 1. Building the document in process.
    {
        const auto parsed = RevealRequest::parse(body, CityTable::builtIn(), MetaData::builtIn());
        const auto &req = std::get<RevealRequest>(parsed);
        ReadingBuilder builder(MetaData::builtIn());
        std::vector<double> ms;
        size_t bytes = 0;
        for (int i = 0; i < n; ++i) {
            QElapsedTimer t;
            t.start();
            bytes = builder.build(req).dump().size();
            ms.push_back(double(t.nsecsElapsed()) / 1e6);
        }
        std::printf(
            "in-process build: %d readings, p50 %.2f ms, p99 %.2f ms, first %.2f ms, document %zu bytes\n", n,
            percentile(ms, 0.5), percentile(ms, 0.99), ms.front(), bytes);
    }

    // 2. and 3. Over HTTP against the service program.
    QProcess service;
    service.setProgram(QCoreApplication::applicationDirPath() + QStringLiteral("/kalvora_refservice"));
    service.setArguments({QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--data"),
                          QDir::tempPath() + QStringLiteral("/kalvora-refservice-bench")});
    service.start();
    if (!service.waitForStarted(5000) || !service.waitForReadyRead(10000)) {
        std::fprintf(stderr, "could not start %s\n", qPrintable(service.program()));
        return 1;
    }
    const QByteArray line = service.readLine().trimmed();
    const QUrl url(QStringLiteral("http://127.0.0.1:%1/api/v1/family-kalvora/reveal")
                       .arg(line.mid(line.lastIndexOf(':') + 1).toInt()));
    QNetworkAccessManager nam;
    QNetworkRequest req(url);
    req.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    int failures = 0;

    auto postOnce = [&](QEventLoop &loop, auto &&onDone) {
        QElapsedTimer *t = new QElapsedTimer;
        t->start();
        QNetworkReply *r = nam.post(req, body);
        QObject::connect(r, &QNetworkReply::finished, &loop, [r, t, onDone] {
            const double ms = double(t->nsecsElapsed()) / 1e6;
            const bool ok = r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 200
                && r->readAll().size() > 1000;
            delete t;
            r->deleteLater();
            onDone(ms, ok);
        });
    };

    {
        std::vector<double> ms;
        QEventLoop loop;
        std::function<void()> next = [&] {
            postOnce(loop, [&](double t, bool ok) {
                ms.push_back(t);
                failures += ok ? 0 : 1;
                if (int(ms.size()) < n + 1)
                    next();
                else
                    loop.quit();
            });
        };
        QTimer::singleShot(120000, &loop, &QEventLoop::quit);
        next();
        loop.exec();
        ms.erase(ms.begin()); // the first request warms the service
        std::printf("HTTP, 1 client: %zu reveals, p50 %.2f ms, p99 %.2f ms (goal p50 < 20 ms)\n", ms.size(),
                    percentile(ms, 0.5), percentile(ms, 0.99));
    }
    {
        std::vector<double> ms;
        int started = 0;
        QEventLoop loop;
        QElapsedTimer wall;
        wall.start();
        std::function<void()> next = [&] {
            if (started >= n)
                return;
            ++started;
            postOnce(loop, [&](double t, bool ok) {
                ms.push_back(t);
                failures += ok ? 0 : 1;
                if (int(ms.size()) == n)
                    loop.quit();
                else
                    next();
            });
        };
        QTimer::singleShot(120000, &loop, &QEventLoop::quit);
        for (int c = 0; c < clients; ++c)
            next();
        loop.exec();
        const double secs = double(wall.nsecsElapsed()) / 1e9;
        std::printf(
            "HTTP, %d concurrent clients: %zu reveals in %.2f s, %.1f requests/s, p50 %.2f ms, p99 %.2f ms\n",
            clients, ms.size(), secs, double(ms.size()) / secs, percentile(ms, 0.5), percentile(ms, 0.99));
    }
    std::printf("failures: %d\n", failures);
    service.terminate();
    service.waitForFinished(5000);
    return failures == 0 ? 0 : 1;
}
