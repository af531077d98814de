#include "quick_items.h"

#include "main.h"
#include "outcome.h"

#include <QTest>

namespace testsupport {

QQuickItem *findItem(QQuickItem *item, const QString &name)
{
    if (!item || item->objectName() == name)
        return item;
    const auto children = item->childItems();
    for (QQuickItem *child : children) {
        if (QQuickItem *found = findItem(child, name))
            return found;
    }
    return nullptr;
}

QList<QQuickItem *> findItems(QQuickItem *item, const QString &name)
{
    QList<QQuickItem *> found;
    if (!item)
        return found;
    if (item->objectName() == name)
        found.append(item);
    const auto children = item->childItems();
    for (QQuickItem *child : children)
        found += findItems(child, name);
    return found;
}

namespace {

// Calls `visit(section, loader)` for each part of a long page made in the
// background (one with a guessed height) below `item` that is shown.
template <typename Visit> void forEachSection(QQuickItem *item, const Visit &visit)
{
    if (!item || !item->isVisible())
        return;
    const auto children = item->childItems();
    if (item->metaObject()->indexOfProperty("guessHeight") >= 0) {
        for (QQuickItem *child : children) {
            if (child->metaObject()->indexOfProperty("asynchronous") >= 0)
                visit(item, child);
        }
    }
    for (QQuickItem *child : children)
        forEachSection(child, visit);
}

} // namespace

QList<std::pair<QString, bool>> sectionsBelow(QQuickItem *item, qreal bottom)
{
    QList<std::pair<QString, bool>> out;
    forEachSection(item, [&](QQuickItem *section, QQuickItem *loader) {
        if (section->mapRectToScene(section->boundingRect()).top() >= bottom)
            out.append({section->objectName(), loader->property("asynchronous").toBool()});
    });
    return out;
}

QStringList sectionsDrawnUnmade(QQuickItem *item)
{
    QStringList out;
    forEachSection(item, [&](QQuickItem *section, QQuickItem *loader) {
        if (loader->isVisible() && loader->property("status").toInt() == 2 /* Loader.Loading */)
            out << section->property("source").toUrl().fileName();
    });
    return out;
}

bool startRealApp(QQuickView &view, QSize size)
{
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.resize(size);
    kalvora::prepareEngine(*view.engine());
    const auto started = settle(kalvora::startApp(view, {}));
    if (!started.ok() || !*started.value)
        return false;
    view.show();
    return QTest::qWaitForWindowExposed(&view);
}

} // namespace testsupport
