#include "utils/package_download.h"

#include "utils/package_check.h"
#include "utils/reply_done.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>

#include <memory>

Q_LOGGING_CATEGORY(lcPackage, "kalvora.update", QtWarningMsg)

namespace {

// What the reply's handlers saw, shared with the coroutine.
struct Transfer {
    QFile out;
    qint64 received = 0;
    qint64 total = 0;
    QString cut; // why this side stopped the transfer
};

} // namespace

void PackageDownload::cleanUp(const QString &folder, const QString &prefix, const QString &keep)
{
    if (prefix.isEmpty())
        return;
    const QDir dir(folder);
    const auto files = dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo &file : files) {
        const QString name = file.fileName();
        if (!name.startsWith(prefix) || name == keep || name.endsWith(QLatin1String(".ps1"))
            || name.endsWith(QLatin1String(".sh")))
            continue;
        QFile::remove(file.absoluteFilePath());
    }
}

QCoro::Task<QString> PackageDownload::fetch(Job job)
{
    if (!PackageCheck::isPlainFileName(job.name))
        throw Failed(QStringLiteral("package name is not a plain file name"));
    if (!QDir().mkpath(job.folder))
        throw Failed(QStringLiteral("cannot create the update folder"));
    const QString target = QDir(job.folder).absoluteFilePath(job.name);
    cleanUp(job.folder, job.cleanPrefix, job.name);

    const auto sound = [&job](const QString &path) { return job.verify ? job.verify(path) : QString(); };

    const QFileInfo existing(target);
    if (existing.isFile() && (job.size == 0 || existing.size() == job.size)) {
        const QString why = sound(target);
        if (why.isEmpty())
            co_return target;
        qCDebug(lcPackage) << "kept package refused:" << why;
        QFile::remove(target);
    }

    const QString part = target + QStringLiteral(".part");
    auto transfer = std::make_shared<Transfer>();
    transfer->out.setFileName(part);
    if (!transfer->out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw Failed(QStringLiteral("cannot write ") + part);
    const auto fail = [&part, transfer](const QString &why) -> Failed {
        transfer->out.close();
        QFile::remove(part);
        qCDebug(lcPackage) << "download failed:" << why;
        return Failed(why);
    };

    // A client of its own, alive until this download has ended.
    const auto network = std::make_unique<QNetworkAccessManager>();
    QNetworkRequest request(job.url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply *raw = network->get(request);
    QPointer<QNetworkReply> reply(raw);

    auto *watch = new QTimer(raw);
    watch->setSingleShot(true);
    const auto stop = [raw, transfer](const QString &why) {
        if (transfer->cut.isEmpty())
            transfer->cut = why;
        raw->abort();
    };
    QObject::connect(watch, &QTimer::timeout, raw, [stop, transfer] {
        stop(transfer->received == 0 ? QStringLiteral("no answer in time") : QStringLiteral("stalled"));
    });
    watch->start(job.limits.start);

    const qint64 size = job.size;
    const Progress progress = job.progress;
    const auto idle = job.limits.idle;
    QObject::connect(raw, &QNetworkReply::metaDataChanged, raw, [raw, transfer, watch, size, idle] {
        watch->start(idle);
        const QVariant length = raw->header(QNetworkRequest::ContentLengthHeader);
        transfer->total = length.isValid() ? length.toLongLong() : size;
    });
    QObject::connect(raw, &QNetworkReply::readyRead, raw, [raw, transfer, watch, stop, size, progress, idle] {
        watch->start(idle);
        const QByteArray chunk = raw->readAll();
        if (transfer->out.write(chunk) != chunk.size()) {
            stop(QStringLiteral("cannot write the package"));
            return;
        }
        transfer->received += chunk.size();
        if (size > 0 && transfer->received > size) {
            stop(QStringLiteral("incomplete download"));
            return;
        }
        if (size == 0 && transfer->received > maxUnsizedBytes) {
            stop(QStringLiteral("package too large"));
            return;
        }
        if (progress && transfer->total > 0)
            progress(std::min(1.0, double(transfer->received) / double(transfer->total)));
    });

    co_await ReplyDone(raw);
    if (!reply)
        throw fail(QStringLiteral("cancelled"));
    const std::unique_ptr<QNetworkReply, void (*)(QNetworkReply *)> release(
        reply.data(), [](QNetworkReply *r) { r->deleteLater(); });
    watch->stop();
    if (!transfer->cut.isEmpty())
        throw fail(transfer->cut);
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status <= 0 || !isStatusError(reply->error()))
        throw fail(reply->errorString());
    if (status != 200)
        throw fail(QStringLiteral("HTTP %1").arg(status));
    const QByteArray rest = reply->readAll();
    if (transfer->out.write(rest) != rest.size())
        throw fail(QStringLiteral("cannot write the package"));
    transfer->received += rest.size();
    if (!transfer->out.flush())
        throw fail(QStringLiteral("cannot write the package"));
    transfer->out.close();
    if (size > 0 && transfer->received != size)
        throw fail(QStringLiteral("incomplete download"));

    const QString why = sound(part);
    if (!why.isEmpty())
        throw fail(why);
    if (QFileInfo::exists(target) && !QFile::remove(target))
        throw fail(QStringLiteral("cannot replace ") + target);
    if (!QFile::rename(part, target))
        throw fail(QStringLiteral("cannot rename the package"));
    co_return target;
}
