#include "widgets/pixel_places.h"

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QRectF>
#include <QString>
#include <QTextLayout>

namespace pixelplaces {

void drawCentred(QPainter &painter, const QRectF &box, const QString &text, const QFont &font, const QColor &color)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(1e6);
    layout.endLayout();
    const QPointF at(box.x() + centred(box.width(), line.naturalTextWidth()),
                     box.y() + centred(box.height(), line.height()));
    painter.setPen(color);
    layout.draw(&painter, at);
}

} // namespace pixelplaces
