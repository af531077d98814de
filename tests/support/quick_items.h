#pragma once

#include <QList>
#include <QQuickItem>
#include <QQuickView>
#include <QSize>
#include <QString>
#include <QStringList>

#include <utility>

namespace testsupport {

// Looks through the visual tree below `item` for an item with this
// objectName. The visual tree also holds the items that Repeaters and
// Loaders made and, under the window's overlay, the open pop-ups.
QQuickItem *findItem(QQuickItem *item, const QString &name);

// Every item with this objectName in the visual tree below `item`, `item`
// included, in the tree's order.
QList<QQuickItem *> findItems(QQuickItem *item, const QString &name);

// Starts the real application in `view` as the host does (engine set-up,
// translations, root screen) at the given size, and shows it. False when
// the root screen could not be built or the window was never exposed.
bool startRealApp(QQuickView &view, QSize size);

// The parts of a long page made in the background (those with a guessed
// height) that lie wholly below `bottom`, in the window's coordinates, each
// with whether its making was begun in the background (true) or at once.
QList<std::pair<QString, bool>> sectionsBelow(QQuickItem *item, qreal bottom);

// The parts of a long page below `item` that are drawn while they are still
// being made: what their loader holds before it is whole.
QStringList sectionsDrawnUnmade(QQuickItem *item);

} // namespace testsupport
