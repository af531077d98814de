#include "widgets/kept_pictures.h"

#include <QCache>
#include <QHash>
#include <QMutex>

#include <utility>

namespace {

// The pictures, the least recently used given up first once over the budget.
QMutex keptLock;
QCache<QByteArray, QImage> &kept()
{
    static QCache<QByteArray, QImage> pictures(KeptPicture::budget / 1024);
    return pictures;
}
// How many items show each kept picture now.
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

} // namespace

KeptPicture::~KeptPicture()
{
    const QMutexLocker lock(&keptLock);
    release(m_shown, false);
}

QImage KeptPicture::show(const QByteArray &key)
{
    const QMutexLocker lock(&keptLock);
    if (key != m_shown) {
        ++users()[key];
        release(std::exchange(m_shown, key), true);
    }
    const QImage *found = kept().object(key);
    return found ? *found : QImage();
}

void KeptPicture::keep(const QByteArray &key, const QImage &picture)
{
    const QMutexLocker lock(&keptLock);
    // Shown by an item still, unless it has changed again meanwhile.
    if (users().contains(key))
        kept().insert(key, new QImage(picture), qMax<qsizetype>(1, picture.sizeInBytes() / 1024));
}

QByteArray KeptPicture::part(qreal v)
{
    return QByteArray::number(v, 'g', 17);
}

QByteArray KeptPicture::part(const QColor &c)
{
    return QByteArray::number(c.rgba64(), 16);
}
