#pragma once

#include <QColor>
#include <QImage>

// Soft shadows for the software renderer: the shape is drawn into an alpha
// mask, blurred by three box passes (close to a Gaussian), then coloured.

namespace hud {

// Blurs an 8-bit alpha mask in place with a Gaussian of `sigma` pixels.
// Pixels outside the image count as transparent.
void blurAlpha(QImage &mask, qreal sigma);

// The mask, blurred by `sigma`, as a premultiplied image in `color`.
QImage tintedShadow(QImage mask, qreal sigma, const QColor &color);

} // namespace hud
