#pragma once

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QQuickWindow>
#include <QSGTexture>

#include <functional>

// Textures of one window by key, each made once from its picture and shared
// by every item of the window that draws it. Each kind of picture keeps its
// own table, found by name; the textures live until the window's scene graph
// goes away. The table is made on the GUI thread (of(window, name, true),
// from an item's itemChange) and used on the render thread only.
class WindowTextures : public QObject
{
public:
    static WindowTextures *of(QQuickWindow *window, const QString &name, bool make);

    // The texture of `key`, made from `picture()` the first time it is asked for.
    QSGTexture *texture(const QByteArray &key, const std::function<QImage()> &picture, QSGTexture::Filtering filtering,
                        QQuickWindow::CreateTextureOptions options = {});

private:
    WindowTextures(QQuickWindow *window, const QString &name);
    void clear();

    QQuickWindow *m_window;
    QHash<QByteArray, QSGTexture *> m_textures;
};
