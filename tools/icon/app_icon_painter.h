#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>

namespace appicon {

// The square sizes the application's icon is made in, smallest first.
const QList<int> &iconSizes();

// The application's icon drawn at `size` pixels square, 32-bit with alpha.
// One drawing for every size; below 32 pixels the ring and the star are
// drawn a little bolder so that they stay legible.
QImage paintIcon(int size);

// A Windows icon file holding `images` (square, at most 256 pixels): the
// 256-pixel image as PNG, the others as 32-bit bitmaps with an AND mask.
QByteArray icoFile(const QList<QImage> &images);

// The images of an icon file, in the order stored; empty when `data` is not
// an icon file this writer could have made.
QList<QImage> readIcoFile(const QByteArray &data);

} // namespace appicon
