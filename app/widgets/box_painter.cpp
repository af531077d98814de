#include "widgets/box_painter.h"

#include "widgets/shadow_slices.h"

#include <QLinearGradient>
#include <QPainter>

qreal BoxPainter::overflow(const BoxDecoration &decoration)
{
    return ShadowSlices::overflow(decoration);
}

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
