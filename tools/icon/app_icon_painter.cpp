#include "app_icon_painter.h"

#include <QBuffer>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtEndian>

#include <cmath>

namespace appicon {

namespace {

// The four pillars around the ring, clockwise from the top right:
// health, wealth, relationship, spirituality.
const QColor kPillars[] = {QColor(0x10, 0xB9, 0x81), QColor(0xCA, 0x8A, 0x04), QColor(0xDB, 0x27, 0x77),
                           QColor(0x7C, 0x3A, 0xED)};

QPainterPath sparkle(QPointF centre, qreal outer, qreal inner)
{
    QPainterPath path;
    for (int i = 0; i < 8; ++i) {
        const qreal radius = (i % 2 == 0) ? outer : inner;
        const qreal angle = M_PI / 4.0 * i - M_PI / 2.0;
        const QPointF p(centre.x() + radius * std::cos(angle), centre.y() + radius * std::sin(angle));
        if (i == 0)
            path.moveTo(p);
        else
            path.lineTo(p);
    }
    path.closeSubpath();
    return path;
}

// The drawing, on a 256-unit canvas.
void paint(QPainter &p, int size)
{
    const bool small = size < 32;
    p.setRenderHint(QPainter::Antialiasing);

    // Tile: deep night blue, lighter at the top left.
    const QRectF tile = small ? QRectF(4, 4, 248, 248) : QRectF(10, 10, 236, 236);
    const qreal corner = small ? 44 : 54;
    QLinearGradient night(tile.topLeft(), tile.bottomRight());
    night.setColorAt(0.0, QColor(0x1B, 0x27, 0x45));
    night.setColorAt(1.0, QColor(0x07, 0x0A, 0x12));
    p.setPen(small ? Qt::NoPen : QPen(QColor(0x33, 0x41, 0x62), 3));
    p.setBrush(night);
    p.drawRoundedRect(tile, corner, corner);

    // Ring of the four pillars, each a quarter with a gap, with a soft glow.
    const QPointF centre(128, 128);
    const qreal radius = small ? 80 : 76;
    const qreal width = small ? 34 : 20;
    const QRectF ring(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    const int gap = small ? 18 : 22; // degrees
    for (int i = 0; i < 4; ++i) {
        // Qt counts angles counter-clockwise from three o'clock, in 1/16 degree.
        const int start = (90 - i * 90 - gap / 2) * 16;
        const int span = -(90 - gap) * 16;
        if (!small) {
            QColor glow = kPillars[i];
            glow.setAlpha(80);
            p.setPen(QPen(glow, width + 9, Qt::SolidLine, Qt::RoundCap));
            p.drawArc(ring, start, span);
        }
        p.setPen(QPen(kPillars[i], width, Qt::SolidLine, Qt::RoundCap));
        p.drawArc(ring, start, span);
    }

    // The reading at the heart: a four-pointed star, warm gold to rose.
    const qreal outer = small ? 54 : 52;
    const qreal inner = small ? 16 : 13;
    if (!small) {
        QRadialGradient halo(centre, 62);
        halo.setColorAt(0.0, QColor(0xFD, 0xE6, 0x8A, 110));
        halo.setColorAt(1.0, QColor(0xFD, 0xE6, 0x8A, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(halo);
        p.drawEllipse(centre, 62, 62);
    }
    QLinearGradient star(QPointF(centre.x(), centre.y() - outer), QPointF(centre.x(), centre.y() + outer));
    star.setColorAt(0.0, QColor(0xFE, 0xF3, 0xC7));
    star.setColorAt(0.55, QColor(0xFB, 0xBF, 0x24));
    star.setColorAt(1.0, QColor(0xFB, 0x71, 0x85));
    p.setPen(Qt::NoPen);
    p.setBrush(star);
    p.drawPath(sparkle(centre, outer, inner));
}

void putLe16(QByteArray &out, int value)
{
    const quint16 v = qToLittleEndian(static_cast<quint16>(value));
    out.append(reinterpret_cast<const char *>(&v), 2);
}

void putLe32(QByteArray &out, qint64 value)
{
    const quint32 v = qToLittleEndian(static_cast<quint32>(value));
    out.append(reinterpret_cast<const char *>(&v), 4);
}

quint32 le32(const QByteArray &data, qsizetype at)
{
    return qFromLittleEndian<quint32>(data.constData() + at);
}

quint16 le16(const QByteArray &data, qsizetype at)
{
    return qFromLittleEndian<quint16>(data.constData() + at);
}

// A 32-bit bottom-up bitmap with its (all-clear) AND mask, as an icon
// file stores it: the header gives twice the height.
QByteArray bitmapEntry(const QImage &source)
{
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    const int n = image.width();
    QByteArray out;
    putLe32(out, 40);
    putLe32(out, n);
    putLe32(out, 2 * n);
    putLe16(out, 1);
    putLe16(out, 32);
    putLe32(out, 0); // BI_RGB
    putLe32(out, 0);
    putLe32(out, 0);
    putLe32(out, 0);
    putLe32(out, 0);
    putLe32(out, 0);
    for (int y = n - 1; y >= 0; --y) {
        const QRgb *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < n; ++x) {
            const QRgb c = row[x];
            out.append(static_cast<char>(qBlue(c)));
            out.append(static_cast<char>(qGreen(c)));
            out.append(static_cast<char>(qRed(c)));
            out.append(static_cast<char>(qAlpha(c)));
        }
    }
    // AND mask: one bit a pixel, rows padded to 32 bits; the alpha decides.
    const int maskRow = ((n + 31) / 32) * 4;
    out.append(QByteArray(maskRow * n, '\0'));
    return out;
}

QByteArray pngEntry(const QImage &image)
{
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    image.convertToFormat(QImage::Format_ARGB32).save(&buffer, "PNG");
    return out;
}

QImage readBitmapEntry(const QByteArray &data)
{
    if (data.size() < 40 || le32(data, 0) != 40 || le16(data, 14) != 32)
        return {};
    const int n = static_cast<int>(le32(data, 4));
    if (n <= 0 || n > 256 || static_cast<int>(le32(data, 8)) != 2 * n || data.size() < 40 + 4LL * n * n)
        return {};
    QImage image(n, n, QImage::Format_ARGB32);
    const char *pixels = data.constData() + 40;
    for (int y = 0; y < n; ++y) {
        QRgb *row = reinterpret_cast<QRgb *>(image.scanLine(n - 1 - y));
        for (int x = 0; x < n; ++x) {
            const auto *px = reinterpret_cast<const uchar *>(pixels + 4 * (y * n + x));
            row[x] = qRgba(px[2], px[1], px[0], px[3]);
        }
    }
    return image;
}

} // namespace

const QList<int> &iconSizes()
{
    static const QList<int> sizes = {16, 24, 32, 48, 64, 128, 256};
    return sizes;
}

QImage paintIcon(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.scale(size / 256.0, size / 256.0);
    paint(p, size);
    p.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

QByteArray icoFile(const QList<QImage> &images)
{
    QList<QByteArray> entries;
    for (const QImage &image : images)
        entries.append(image.width() >= 256 ? pngEntry(image) : bitmapEntry(image));

    QByteArray out;
    putLe16(out, 0);
    putLe16(out, 1); // icon
    putLe16(out, static_cast<int>(images.size()));
    qint64 offset = 6 + 16 * images.size();
    for (qsizetype i = 0; i < images.size(); ++i) {
        const int n = images[i].width();
        out.append(static_cast<char>(n >= 256 ? 0 : n));
        out.append(static_cast<char>(n >= 256 ? 0 : n));
        out.append('\0'); // no palette
        out.append('\0');
        putLe16(out, 1);  // planes
        putLe16(out, 32); // bits a pixel
        putLe32(out, entries[i].size());
        putLe32(out, offset);
        offset += entries[i].size();
    }
    for (const QByteArray &entry : entries)
        out.append(entry);
    return out;
}

QList<QImage> readIcoFile(const QByteArray &data)
{
    QList<QImage> images;
    if (data.size() < 6 || le16(data, 0) != 0 || le16(data, 2) != 1)
        return images;
    const int count = le16(data, 4);
    if (data.size() < 6 + 16LL * count)
        return {};
    for (int i = 0; i < count; ++i) {
        const qsizetype at = 6 + 16LL * i;
        const qint64 size = le32(data, at + 8);
        const qint64 offset = le32(data, at + 12);
        if (offset + size > data.size())
            return {};
        const QByteArray entry = data.mid(offset, size);
        QImage image;
        if (entry.startsWith("\x89PNG"))
            image.loadFromData(entry, "PNG");
        else
            image = readBitmapEntry(entry);
        if (image.isNull())
            return {};
        images.append(image.convertToFormat(QImage::Format_ARGB32));
    }
    return images;
}

} // namespace appicon
