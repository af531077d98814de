#include "widgets/window_textures.h"

WindowTextures::WindowTextures(QQuickWindow *window, const QString &name) : QObject(window), m_window(window)
{
    setObjectName(name);
    connect(window, &QQuickWindow::sceneGraphInvalidated, this, &WindowTextures::clear, Qt::DirectConnection);
}

WindowTextures *WindowTextures::of(QQuickWindow *window, const QString &name, bool make)
{
    auto *found = static_cast<WindowTextures *>(window->findChild<QObject *>(name, Qt::FindDirectChildrenOnly));
    return found || !make ? found : new WindowTextures(window, name);
}

QSGTexture *WindowTextures::texture(const QByteArray &key, const std::function<QImage()> &picture,
                                    QSGTexture::Filtering filtering, QQuickWindow::CreateTextureOptions options)
{
    QSGTexture *&t = m_textures[key];
    if (!t) {
        t = m_window->createTextureFromImage(picture(), options);
        t->setFiltering(filtering);
    }
    return t;
}

void WindowTextures::clear()
{
    qDeleteAll(m_textures);
    m_textures.clear();
}
