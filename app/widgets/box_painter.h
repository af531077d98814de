#pragma once

#include "widgets/hud_style.h"

#include <QRectF>

class QPainter;

// Draws the body of a BoxDecoration: the gradient fill and the border. The
// shadows are drawn by the scene graph (BoxShadowItem).
class BoxPainter
{
public:
    // How far the shadows of `decoration` reach beyond the box, in pixels.
    static qreal overflow(const BoxDecoration &decoration);

    static void paint(QPainter &painter, const QRectF &box, const BoxDecoration &decoration);
};
