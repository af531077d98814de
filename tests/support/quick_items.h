#pragma once

#include <QQuickItem>
#include <QString>

namespace testsupport {

// Looks through the visual tree below `item` for an item with this
// objectName. The visual tree also holds the items that Repeaters and
// Loaders made and, under the window's overlay, the open pop-ups.
QQuickItem *findItem(QQuickItem *item, const QString &name);

} // namespace testsupport
