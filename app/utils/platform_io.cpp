#include "utils/platform_io.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QFuture>
#include <QPromise>
#include <QSaveFile>
#include <QStandardPaths>
#include <QThreadPool>
#include <QUrl>

#include <QCoro/QCoroFuture>

#include <memory>
#include <optional>

namespace {

PlatformIo::FileOpener &opener()
{
    static PlatformIo::FileOpener current;
    return current;
}

// The whole write; an empty result on success, else what went wrong.
std::optional<QString> writeNow(const QString &path, const QByteArray &bytes)
{
    const QFileInfo info(path);
    if (!QDir().mkpath(info.absolutePath()))
        return QStringLiteral("cannot create the folder %1").arg(info.absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return file.errorString();
    }
    // commit() flushes to disk and renames the temporary file over `path`;
    // on failure it removes the temporary file.
    if (!file.commit())
        return file.errorString();
    return std::nullopt;
}

} // namespace

PlatformIo::WriteError::WriteError(QString detail) : m_detail(std::move(detail)), m_what(m_detail.toUtf8())
{
}

QString PlatformIo::downloadsFolder()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return folder;
}

QCoro::Task<QString> PlatformIo::writeFile(QString path, QByteArray bytes)
{
    auto promise = std::make_shared<QPromise<std::optional<QString>>>();
    QFuture<std::optional<QString>> future = promise->future();
    promise->start();
    QThreadPool::globalInstance()->start([promise, path, bytes]() {
        promise->addResult(writeNow(path, bytes));
        promise->finish();
    });
    const std::optional<QString> failure = co_await future;
    if (failure)
        throw WriteError(*failure);
    co_return path;
}

QCoro::Task<bool> PlatformIo::openFile(QString path, QString mime)
{
    if (const FileOpener &custom = opener())
        co_return co_await custom(std::move(path), std::move(mime));
    // The desktop picks the viewer by the file's type, which the name tells.
    co_return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void PlatformIo::setFileOpener(FileOpener replacement)
{
    opener() = std::move(replacement);
}
