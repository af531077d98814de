#include "widgets/decorated_item.h"

#include "widgets/box_shadow_item.h"

#include <QCache>
#include <QHash>
#include <QImage>
#include <QMutex>

#include <atomic>
#include <utility>

namespace {

// The kept pictures, the least recently used given up first once over the
// budget. Boxes are painted wherever the scene graph of their window is
// updated, so the table is shared under a lock.
QMutex keptLock;
QCache<QByteArray, QImage> &kept()
{
    static QCache<QByteArray, QImage> pictures(DecoratedItem::keptPicturesBudget / 1024);
    return pictures;
}
std::atomic<int> painted = 0;
// How many boxes show each kept picture now. A picture that no box shows
// any more because its box changed (grew while its page was being made,
// took another colour) is given up at once: that size is seldom seen
// again, and a page that grows over several frames would otherwise push
// out the pictures that are wanted again. One whose box went away with its
// page is kept, for when the page is made again.
QHash<QByteArray, int> &users()
{
    static QHash<QByteArray, int> counts;
    return counts;
}

// Called with the lock held.
void release(const QByteArray &key, bool replaced)
{
    if (key.isEmpty())
        return;
    auto it = users().find(key);
    if (it == users().end())
        return;
    if (--*it > 0)
        return;
    users().erase(it);
    if (replaced)
        kept().remove(key);
}

QByteArray pictureKey(const BoxDecoration &d, const QSizeF &box, const QSize &pixels, qreal dpr)
{
    const auto number = [](qreal v) { return QByteArray::number(v, 'g', 17); };
    const auto colour = [](const QColor &c) { return QByteArray::number(c.rgba64(), 16); };
    return number(d.radius) + ' ' + colour(d.fillStart) + ' ' + colour(d.fillEnd) + ' '
           + QByteArray::number(int(d.direction)) + ' ' + colour(d.border) + ' ' + number(d.borderWidth) + ' '
           + number(box.width()) + ' ' + number(box.height()) + ' ' + QByteArray::number(pixels.width()) + ' '
           + QByteArray::number(pixels.height()) + ' ' + number(dpr);
}

} // namespace

DecoratedItem::DecoratedItem(QQuickItem *parent) : GlowItem(parent), m_shadow(new BoxShadowItem(this))
{
    m_shadow->setZ(-2);
}

DecoratedItem::~DecoratedItem()
{
    const QMutexLocker lock(&keptLock);
    release(m_shownKey, false);
}

BoxDecoration DecoratedItem::decoration() const
{
    return {};
}

qreal DecoratedItem::overflow() const
{
    // The canvas holds only the fill and the border, both inside the box; the
    // shadows around it are drawn apart. A whole-pixel margin keeps the box on
    // the same pixels of the canvas as any other whole margin would, and the
    // canvas small: a reach-wide margin held up to twice the box in
    // transparent pixels, kept in memory for as long as the box is shown.
    return kCanvasMargin;
}

void DecoratedItem::paintGlow(QPainter *painter, const QRectF &box, qreal)
{
    BoxPainter::paint(*painter, box, decoration());
}

QImage DecoratedItem::canvasPicture(const QSize &pixels, qreal dpr)
{
    const BoxDecoration look = decoration();
    const QByteArray key = pictureKey(look, size(), pixels, dpr);
    {
        const QMutexLocker lock(&keptLock);
        if (key != m_shownKey) {
            ++users()[key];
            release(std::exchange(m_shownKey, key), true);
        }
        if (const QImage *found = kept().object(key))
            return *found;
    }
    const QImage picture
        = BoxPainter::picture(pixels, QRectF(kCanvasMargin, kCanvasMargin, width(), height()), look, dpr);
    ++painted;
    const QMutexLocker lock(&keptLock);
    // Shown by a box still, unless it has changed again meanwhile.
    if (users().contains(key))
        kept().insert(key, new QImage(picture), qMax<qsizetype>(1, picture.sizeInBytes() / 1024));
    return picture;
}

int DecoratedItem::picturesPainted()
{
    return painted;
}

void DecoratedItem::refreshed()
{
    m_shadow->show(QRectF(0, 0, width(), height()), decoration());
}
