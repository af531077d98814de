// Makes the application's icon from its one drawing: a PNG for every size
// (kalvora_<size>.png, for the desktop's icon theme) and, with --ico, the
// Windows icon file holding all of them.
//
//   kalvora_make_icon <out-dir> [--ico <file.ico>] [--sheet <file.png>]
//
// --sheet draws every size at four times its pixels (nearest neighbour), on
// a dark and on a light ground, for looking at the small sizes.
#include "app_icon_painter.h"

#include <QDir>
#include <QFile>
#include <QCoreApplication>
#include <QPainter>

#include <cstdio>

int main(int argc, char *argv[])
{
    // Painting into images needs no window system.
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    if (args.isEmpty()) {
        std::fputs("usage: kalvora_make_icon <out-dir> [--ico <file.ico>]\n", stderr);
        return 2;
    }
    const QDir out(args.first());
    if (!out.mkpath(QStringLiteral(".")))
        return 1;
    QList<QImage> images;
    for (int size : appicon::iconSizes()) {
        const QImage image = appicon::paintIcon(size);
        images.append(image);
        if (!image.save(out.filePath(QStringLiteral("kalvora_%1.png").arg(size)), "PNG"))
            return 1;
    }
    const qsizetype ico = args.indexOf(QStringLiteral("--ico"));
    if (ico >= 0 && ico + 1 < args.size()) {
        QFile file(args.at(ico + 1));
        if (!file.open(QIODevice::WriteOnly) || file.write(appicon::icoFile(images)) < 0)
            return 1;
    }
    const qsizetype sheet = args.indexOf(QStringLiteral("--sheet"));
    if (sheet >= 0 && sheet + 1 < args.size()) {
        constexpr int kZoom = 4;
        int width = 16;
        for (const QImage &image : images)
            width += image.width() * kZoom / (image.width() > 64 ? 2 : 1) + 16;
        QImage board(width, 2 * (256 * kZoom / 2 + 32), QImage::Format_ARGB32);
        board.fill(QColor(0x20, 0x20, 0x24));
        QPainter p(&board);
        p.fillRect(0, board.height() / 2, width, board.height() / 2, QColor(0xF2, 0xF2, 0xF2));
        for (int row = 0; row < 2; ++row) {
            int x = 16;
            for (const QImage &image : images) {
                const int shown = image.width() * kZoom / (image.width() > 64 ? 2 : 1);
                p.drawImage(QRect(x, 16 + row * board.height() / 2, shown, shown), image);
                x += shown + 16;
            }
        }
        p.end();
        if (!board.save(args.at(sheet + 1), "PNG"))
            return 1;
    }
    return 0;
}
