#pragma once

#include "widgets/hud_style.h"

#include <QByteArray>
#include <QImage>
#include <QSizeF>

// The blurred shadows of a rounded box as one image that is cut into nine
// pieces: the four corners are drawn as they are, the four edges and the
// centre are stretched to the box. Away from the corners a box shadow does
// not change along an edge, so one small image made for a box just large
// enough serves every box of that style, whatever its size. Boxes too small
// for that get an image of their own size (not cut; `corner` is 0).
struct ShadowSlices {
    QImage image; // premultiplied, with the pixel ratio set
    QByteArray key; // equal keys mean equal images
    qreal margin = 0; // how far the shadows reach beyond the box (logical pixels)
    qreal corner = 0; // logical width of the box part inside each corner piece

    bool isNull() const { return image.isNull(); }
    bool sliced() const { return corner > 0; }

    // The shadows of `decoration` (only its radius and shadows are used) for
    // a box of `size`. Images are kept per style and pixel ratio and made
    // only once.
    static ShadowSlices forBox(const QSizeF &size, const BoxDecoration &decoration, qreal dpr);

    // The shadows of `decoration` for a box of `size`, made in full: the
    // image is `size` grown by overflow() on every side, the box at its
    // centre. Transparent and null when no shadow is visible.
    static QImage render(const QSizeF &size, const BoxDecoration &decoration, qreal dpr);

    // How far the shadows of `decoration` reach beyond the box, in pixels.
    static qreal overflow(const BoxDecoration &decoration);
    // Logical width of the box part each corner piece holds for `decoration`.
    static qreal cornerSize(const BoxDecoration &decoration);
};
