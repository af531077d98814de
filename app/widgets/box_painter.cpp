#include "widgets/box_painter.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRegion>

#include <algorithm>
#include <cmath>

namespace {

// How much of the pixel [at, at + 1) lies in [from, to].
qreal overlap(int at, qreal from, qreal to)
{
    return std::clamp(std::min<qreal>(at + 1, to) - std::max<qreal>(at, from), 0.0, 1.0);
}

struct Premultiplied {
    qreal a = 0, r = 0, g = 0, b = 0;
    explicit Premultiplied(const QColor &c)
        : a(c.alphaF()), r(c.redF() * c.alphaF()), g(c.greenF() * c.alphaF()), b(c.blueF() * c.alphaF())
    {
    }
};

QRgb pack(qreal a, qreal r, qreal g, qreal b)
{
    const auto channel = [](qreal v) { return uint(std::clamp(std::lround(v * 255), 0L, 255L)); };
    return (channel(a) << 24) | (channel(r) << 16) | (channel(g) << 8) | channel(b);
}

} // namespace

void BoxPainter::paint(QPainter &painter, const QRectF &box, const BoxDecoration &decoration)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QPointF end = decoration.direction == BoxDecoration::Direction::Diagonal
        ? box.bottomRight()
        : QPointF(box.center().x(), box.bottom());
    const QPointF start = decoration.direction == BoxDecoration::Direction::Diagonal
        ? box.topLeft()
        : QPointF(box.center().x(), box.top());
    QLinearGradient fill(start, end);
    fill.setColorAt(0, decoration.fillStart);
    fill.setColorAt(1, decoration.fillEnd);
    painter.setBrush(fill);
    const qreal r = qMin(decoration.radius, qMin(box.width(), box.height()) / 2);
    painter.drawRoundedRect(box, r, r);
    if (decoration.borderWidth > 0 && decoration.border.alpha() > 0) {
        // The border lies inside the box, as the fill's outline.
        const qreal half = decoration.borderWidth / 2;
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(decoration.border, decoration.borderWidth));
        const qreal rr = qMax<qreal>(0, r - half);
        painter.drawRoundedRect(box.adjusted(half, half, -half, -half), rr, rr);
    }
    painter.restore();
}

QImage BoxPainter::picture(const QSize &pixels, const QRectF &box, const BoxDecoration &decoration, qreal dpr)
{
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    const auto painted = [&](const QRegion &clip) {
        QPainter painter(&image);
        if (!clip.isEmpty())
            painter.setClipRegion(clip);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
        painter.scale(dpr, dpr);
        paint(painter, box, decoration);
    };

    // The box and its rounded ends in device pixels.
    const qreal x0 = box.left() * dpr, x1 = box.right() * dpr;
    const qreal y0 = box.top() * dpr, y1 = box.bottom() * dpr;
    const qreal radius = qMin(decoration.radius, qMin(box.width(), box.height()) / 2) * dpr;
    const bool bordered = decoration.borderWidth > 0 && decoration.border.alpha() > 0;
    const qreal border = bordered ? decoration.borderWidth * dpr : 0;
    const int top = std::max(0, int(std::ceil(y0 + std::max(radius, border))) + 1);
    const int bottom = std::min(pixels.height(), int(std::floor(y1 - std::max(radius, border))) - 1);
    if (top >= bottom || x1 - x0 < 2 * border + 2) {
        image.fill(Qt::transparent);
        painted({});
        return image;
    }

    // The gradient as the painter's linear gradient: from start to end,
    // padded beyond them, interpolated on premultiplied colours, read at
    // the centre of each pixel.
    const bool diagonal = decoration.direction == BoxDecoration::Direction::Diagonal;
    const QPointF start = (diagonal ? box.topLeft() : QPointF(box.center().x(), box.top())) * dpr;
    const QPointF end = (diagonal ? box.bottomRight() : QPointF(box.center().x(), box.bottom())) * dpr;
    const QPointF span = end - start;
    const qreal length2 = QPointF::dotProduct(span, span);
    const Premultiplied from(decoration.fillStart), to(decoration.fillEnd), edge(decoration.border);

    // A table of the gradient, as fine as the painter's.
    constexpr int steps = 1024;
    QRgb table[steps];
    for (int i = 0; i < steps; ++i) {
        const qreal t = qreal(i) / (steps - 1);
        table[i] = pack(from.a + (to.a - from.a) * t, from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
                        from.b + (to.b - from.b) * t);
    }
    const qreal dtx = length2 > 0 ? span.x() / length2 : 0;
    const qreal dty = length2 > 0 ? span.y() / length2 : 0;

    const int left = int(std::floor(x0)), right = int(std::ceil(x1));
    const int innerLeft = int(std::ceil(x0 + border)), innerRight = int(std::floor(x1 - border));
    for (int y = top; y < bottom; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        std::fill(line, line + std::max(0, left), QRgb(0));
        std::fill(line + std::min(pixels.width(), right), line + pixels.width(), QRgb(0));
        const int first = std::max(0, left);
        qreal t = (first + 0.5 - start.x()) * dtx + (y + 0.5 - start.y()) * dty;
        for (int x = first; x < std::min(pixels.width(), right); ++x, t += dtx) {
            const QRgb fill = table[int(std::clamp(t, 0.0, 1.0) * (steps - 1) + 0.5)];
            if (x >= innerLeft && x < innerRight) {
                line[x] = fill;
                continue;
            }
            // The straight sides: the pixel partly in the box, partly under the border.
            const qreal inBox = overlap(x, x0, x1);
            const qreal underBorder = bordered ? overlap(x, x0, x0 + border) + overlap(x, x1 - border, x1) : 0;
            // The border is laid over the fill.
            const qreal keep = inBox * (1 - edge.a * underBorder);
            line[x] = pack(qAlpha(fill) / 255.0 * keep + edge.a * underBorder,
                           qRed(fill) / 255.0 * keep + edge.r * underBorder,
                           qGreen(fill) / 255.0 * keep + edge.g * underBorder,
                           qBlue(fill) / 255.0 * keep + edge.b * underBorder);
        }
    }

    // The rounded ends, painted.
    const QRect heads(0, 0, pixels.width(), top);
    const QRect feet(0, bottom, pixels.width(), pixels.height() - bottom);
    for (const QRect &band : {heads, feet}) {
        for (int y = band.top(); y <= band.bottom(); ++y)
            std::fill_n(reinterpret_cast<QRgb *>(image.scanLine(y)), pixels.width(), QRgb(0));
    }
    painted(QRegion(heads) + QRegion(feet));
    return image;
}
