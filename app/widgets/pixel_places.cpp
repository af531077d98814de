#include "widgets/pixel_places.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QString>
#include <QTextLayout>

namespace pixelplaces {

QImage numberedSquare(const QSizeF &slot, const QRectF &square, qreal radius, const QColor &fill,
                      const QString &number, const QFont &font, const QColor &color, qreal dpr)
{
    QImage image(QSize(int(std::ceil(slot.width() * dpr)), int(std::ceil(slot.height() * dpr))),
                 QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(square, radius, radius);

    QTextLayout layout(number, font);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(1e6);
    layout.endLayout();
    const QPointF at(square.x() + centred(square.width(), line.naturalTextWidth()),
                     square.y() + centred(square.height(), line.height()));
    painter.setPen(color);
    layout.draw(&painter, at);
    return image;
}

} // namespace pixelplaces
