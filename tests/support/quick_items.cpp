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
