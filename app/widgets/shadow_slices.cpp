#include "widgets/shadow_slices.h"

#include "widgets/shadow_blur.h"

#include <QCache>
#include <QDataStream>
#include <QIODevice>
#include <QMutex>
#include <QMutexLocker>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

qreal shadowReach(const BoxShadow &shadow)
{
    return std::ceil(3 * hud::blurSigma(shadow.blur) + qMax<qreal>(0, shadow.spread));
}

bool anyVisible(const BoxDecoration &decoration)
{
    return std::any_of(decoration.shadows.cbegin(), decoration.shadows.cend(),
                       [](const BoxShadow &s) { return s.color.alpha() > 0; });
}

QByteArray styleKey(const BoxDecoration &decoration, qreal dpr)
{
    QByteArray key;
    QDataStream stream(&key, QIODevice::WriteOnly);
    stream << decoration.radius << dpr;
    for (const BoxShadow &s : decoration.shadows)
        stream << s.color.rgba() << s.blur << s.spread;
    return key;
}

} // namespace

qreal ShadowSlices::overflow(const BoxDecoration &decoration)
{
    qreal reach = 0;
    for (const BoxShadow &s : decoration.shadows) {
        if (s.color.alpha() > 0)
            reach = qMax(reach, shadowReach(s));
    }
    return reach;
}

qreal ShadowSlices::cornerSize(const BoxDecoration &decoration)
{
    // A shadow column stops changing once it is farther from the corner than
    // the rounding, the shrink and the blur reach; the blur works on a mask
    // scaled down by up to four, whose smoothing reaches a few pixels more.
    qreal shrink = 0;
    for (const BoxShadow &s : decoration.shadows)
        shrink = qMax(shrink, qAbs(s.spread));
    return std::ceil(qMax<qreal>(0, decoration.radius) + shrink + overflow(decoration)) + 8;
}

QImage ShadowSlices::render(const QSizeF &size, const BoxDecoration &decoration, qreal dpr)
{
    if (!anyVisible(decoration))
        return {};
    const qreal margin = overflow(decoration);
    const QSize pixels((size + QSizeF(2 * margin, 2 * margin)).toSize() * dpr);
    if (pixels.isEmpty())
        return {};

    QImage result(pixels, QImage::Format_ARGB32_Premultiplied);
    result.fill(Qt::transparent);
    QPainter out(&result);
    for (const BoxShadow &s : decoration.shadows) {
        if (s.color.alpha() == 0)
            continue;
        QImage mask(pixels, QImage::Format_Alpha8);
        mask.fill(0);
        {
            QPainter p(&mask);
            p.setRenderHint(QPainter::Antialiasing);
            p.scale(dpr, dpr);
            p.setPen(Qt::NoPen);
            p.setBrush(Qt::black);
            const QRectF shape
                = QRectF(QPointF(margin, margin), size).adjusted(-s.spread, -s.spread, s.spread, s.spread);
            const qreal r = qMax<qreal>(0, decoration.radius + s.spread);
            if (shape.isValid())
                p.drawRoundedRect(shape, r, r);
        }
        out.drawImage(0, 0, hud::tintedShadow(std::move(mask), hud::blurSigma(s.blur) * dpr, s.color));
    }
    out.end();
    result.setDevicePixelRatio(dpr);
    return result;
}

ShadowSlices ShadowSlices::forBox(const QSizeF &size, const BoxDecoration &decoration, qreal dpr)
{
    ShadowSlices out;
    if (!anyVisible(decoration) || size.isEmpty() || dpr <= 0)
        return out;
    out.margin = overflow(decoration);
    const qreal corner = cornerSize(decoration);
    // The piece template: a box two corners and one pixel wide and high.
    const qreal side = 2 * corner + 1;
    const bool sliced = size.width() >= side && size.height() >= side;
    const QSizeF made = sliced ? QSizeF(side, side) : size;

    QByteArray key = styleKey(decoration, dpr);
    if (!sliced) {
        QDataStream stream(&key, QIODevice::Append);
        stream << size;
    }

    // Shared by every window; items are drawn on the render thread(s).
    static QMutex lock;
    static QCache<QByteArray, QImage> images(16 * 1024 * 1024);
    QMutexLocker locker(&lock);
    if (const QImage *cached = images.object(key)) {
        out.image = *cached;
    } else {
        out.image = render(made, decoration, dpr);
        if (!out.image.isNull())
            images.insert(key, new QImage(out.image), qMax<qsizetype>(1, out.image.sizeInBytes()));
    }
    if (out.image.isNull())
        return {};
    out.key = key;
    out.corner = sliced ? corner : 0;
    return out;
}
