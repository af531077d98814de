#include "utils/file_share.h"

#include "utils/platform_io.h"

#include <QDir>

QString FileShare::pathFor(const QString &fileName)
{
    return QDir::toNativeSeparators(PlatformIo::downloadsFolder() + u'/' + folderName + u'/' + fileName);
}

QCoro::Task<FileShare::Delivery> FileShare::deliverFile(QByteArray bytes, QString fileName)
{
    Delivery delivery;
    delivery.path = co_await PlatformIo::writeFile(pathFor(fileName), std::move(bytes));
    delivery.opened = co_await PlatformIo::openFile(delivery.path, pdfType);
    co_return delivery;
}
