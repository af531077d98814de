#pragma once

#include "widgets/hud_style.h"

#include <QImage>
#include <QRectF>
#include <QSize>

class QPainter;

// Draws the body of a BoxDecoration: the gradient fill and the border. The
// shadows are drawn by the scene graph (BoxShadowItem).
class BoxPainter
{
public:
    static void paint(QPainter &painter, const QRectF &box, const BoxDecoration &decoration);

    // A transparent picture `pixels` large with the box at `box` (logical
    // pixels, `dpr` device pixels each) painted on it, as paint() would. The
    // rows away from the rounded ends are written directly, the gradient
    // worked out for each pixel; only the two ends are painted by a painter.
    // Pages hold large boxes, and a painter fills every pixel of them in
    // several passes.
    static QImage picture(const QSize &pixels, const QRectF &box, const BoxDecoration &decoration, qreal dpr);
};
