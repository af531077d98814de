#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>

// Pictures of painted items (boxes, glowing texts), kept while shown and
// afterwards up to a budget, so that a page made again (a tab opened again,
// a reading shown again) finds its pictures instead of painting them once
// more. One table for the whole process, under a lock: items are painted
// wherever the scene graph of their window is updated.
//
// A picture that no item shows any more because its item changed (grew
// while its page was being made, took another colour) is given up at once:
// that look is seldom seen again, and a page that grows over several frames
// would otherwise push out the pictures that are wanted again. One whose
// item went away with its page is kept, for when the page is made again.
class KeptPicture
{
public:
    // The budget of the pictures kept, in bytes.
    static constexpr qsizetype budget = 48 * 1024 * 1024;

    KeptPicture() = default;
    KeptPicture(const KeptPicture &) = delete;
    KeptPicture &operator=(const KeptPicture &) = delete;
    // The picture shown is kept for another item that looks the same.
    ~KeptPicture();

    // The picture the item shows from now on, under `key`: the kept one, or
    // the one `paint` makes, which is kept.
    template <typename Paint> QImage picture(const QByteArray &key, Paint paint)
    {
        if (QImage found = show(key); !found.isNull())
            return found;
        const QImage made = paint();
        keep(key, made);
        return made;
    }

    // Parts of a key: a number to its last digit, a colour with its alpha.
    static QByteArray part(qreal v);
    static QByteArray part(const QColor &c);

private:
    // The item shows the picture under `key` from now on: the kept one, or
    // a null image when it is to be painted (and handed to keep()).
    QImage show(const QByteArray &key);
    // Keeps the picture painted for `key`, unless the item has changed again
    // meanwhile.
    void keep(const QByteArray &key, const QImage &picture);

    // The key of the picture shown now, guarded by the table's lock.
    QByteArray m_shown;
};
