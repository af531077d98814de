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

QList<std::pair<QString, bool>> sectionsBelow(QQuickItem *item, qreal bottom)
{
    QList<std::pair<QString, bool>> out;
    if (!item || !item->isVisible())
        return out;
    const bool section = item->metaObject()->indexOfProperty("guessHeight") >= 0;
    if (section && item->mapRectToScene(item->boundingRect()).top() >= bottom) {
        const auto children = item->children();
        for (QObject *child : children) {
            if (child->metaObject()->indexOfProperty("asynchronous") >= 0)
                out.append({item->objectName(), child->property("asynchronous").toBool()});
        }
    }
    const auto children = item->childItems();
    for (QQuickItem *child : children)
        out << sectionsBelow(child, bottom);
    return out;
}

QStringList sectionsDrawnUnmade(QQuickItem *item)
{
    QStringList out;
    if (!item || !item->isVisible())
        return out;
    if (item->metaObject()->indexOfProperty("guessHeight") >= 0) {
        const auto children = item->childItems();
        for (QQuickItem *loader : children) {
            if (loader->metaObject()->indexOfProperty("asynchronous") >= 0 && loader->isVisible()
                && loader->property("status").toInt() == 2 /* Loader.Loading */)
                out << item->property("source").toUrl().fileName();
        }
    }
    const auto children = item->childItems();
    for (QQuickItem *child : children)
        out << sectionsDrawnUnmade(child);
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
