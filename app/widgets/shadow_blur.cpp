#include "widgets/shadow_blur.h"

#include <QPainter>

#include <array>
#include <cmath>
#include <vector>

namespace hud {

namespace {

// Widths of three box filters whose sequence approximates a Gaussian.
std::array<int, 3> boxWidths(qreal sigma)
{
    constexpr int n = 3;
    const qreal ideal = std::sqrt(12 * sigma * sigma / n + 1);
    int lower = int(std::floor(ideal));
    if (lower % 2 == 0)
        --lower;
    const int upper = lower + 2;
    const qreal mIdeal
        = (12 * sigma * sigma - n * lower * lower - 4 * n * lower - 3 * n) / (-4.0 * lower - 4);
    const int m = int(std::lround(mIdeal));
    std::array<int, 3> sizes {};
    for (int i = 0; i < n; ++i)
        sizes[i] = i < m ? lower : upper;
    return sizes;
}

// One box pass over `count` samples spaced `stride` apart, from src to dst.
void boxLine(const uchar *src, uchar *dst, int count, qsizetype stride, int radius)
{
    const int width = 2 * radius + 1;
    int sum = 0;
    for (int i = 0; i <= radius && i < count; ++i)
        sum += src[i * stride];
    for (int i = 0; i < count; ++i) {
        dst[i * stride] = uchar((sum + width / 2) / width);
        const int add = i + radius + 1;
        const int drop = i - radius;
        if (add < count)
            sum += src[add * stride];
        if (drop >= 0)
            sum -= src[drop * stride];
    }
}

} // namespace

void blurAlpha(QImage &mask, qreal sigma)
{
    if (sigma < 0.5 || mask.isNull())
        return;
    Q_ASSERT(mask.format() == QImage::Format_Alpha8);
    const int w = mask.width();
    const int h = mask.height();
    const qsizetype stride = mask.bytesPerLine();
    std::vector<uchar> line(std::max(w, h));
    std::vector<uchar> tmp(std::max(w, h));
    for (const int size : boxWidths(sigma)) {
        const int radius = (size - 1) / 2;
        if (radius < 1)
            continue;
        for (int y = 0; y < h; ++y) {
            uchar *row = mask.scanLine(y);
            std::copy(row, row + w, line.begin());
            boxLine(line.data(), row, w, 1, radius);
        }
        uchar *bits = mask.bits();
        for (int x = 0; x < w; ++x) {
            for (int y = 0; y < h; ++y)
                line[y] = bits[y * stride + x];
            boxLine(line.data(), tmp.data(), h, 1, radius);
            for (int y = 0; y < h; ++y)
                bits[y * stride + x] = tmp[y];
        }
    }
}

QImage tintedShadow(QImage mask, qreal sigma, const QColor &color)
{
    // A wide blur leaves no detail finer than a few pixels, so it is worked
    // out on a mask a quarter or half the size and scaled back up smoothly:
    // the same soft glow for a fraction of the work (pages hold dozens).
    const qreal dpr = mask.devicePixelRatio();
    const QSize fullSize = mask.size();
    const int factor = sigma >= 8 ? 4 : (sigma >= 4 ? 2 : 1);
    if (factor > 1 && !mask.isNull()) {
        const QSize small((fullSize.width() + factor - 1) / factor, (fullSize.height() + factor - 1) / factor);
        mask = mask.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                   .scaled(small, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                   .convertToFormat(QImage::Format_Alpha8);
        sigma /= factor;
    }
    blurAlpha(mask, sigma);
    QImage out(mask.size(), QImage::Format_ARGB32_Premultiplied);
    const QRgb c = color.rgba();
    const int a = qAlpha(c);
    for (int y = 0; y < mask.height(); ++y) {
        const uchar *m = mask.constScanLine(y);
        auto *o = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < mask.width(); ++x)
            o[x] = qPremultiply(qRgba(qRed(c), qGreen(c), qBlue(c), (m[x] * a + 127) / 255));
    }
    if (factor > 1)
        out = out.scaled(fullSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    out.setDevicePixelRatio(dpr);
    return out;
}

} // namespace hud
