#include "offscreen_scene.h"

#include "main.h"

#include <QDebug>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTest>
#include <QUrl>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace testsupport {

namespace {

QQmlComponent *componentOf(QQmlEngine &engine, const QByteArray &qml, QObject *parent)
{
    auto *component = new QQmlComponent(&engine, parent);
    component->setData("import QtQuick\nimport Kalvora\n" + qml, QUrl(u"qrc:/test/Scene.qml"_s));
    return component;
}

QObject *build(QQmlComponent &component, const QVariantMap &initial, QString *error)
{
    QObject *object = component.isError() ? nullptr : component.createWithInitialProperties(initial);
    if (!object) {
        const QString why = component.errorString();
        qWarning().noquote() << "the scene could not be built:" << why;
        if (error)
            *error = why;
    }
    return object;
}

} // namespace

QObject *createFromModule(QQmlEngine &engine, const QByteArray &qml, const QVariantMap &initial, QString *error)
{
    QQmlComponent *component = componentOf(engine, qml, nullptr);
    QObject *object = build(*component, initial, error);
    delete component;
    return object;
}

QQuickItem *showScene(QQuickView &view, const QByteArray &qml, QSize size, const QVariantMap &initial,
                      QString *error)
{
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    kalvora::prepareEngine(*view.engine());
    // The view keeps a pointer to the component of its content: it lives
    // as long as the view.
    QQmlComponent *component = componentOf(*view.engine(), qml, &view);
    QObject *object = build(*component, initial, error);
    auto *root = qobject_cast<QQuickItem *>(object);
    if (!root) {
        if (object) {
            delete object;
            if (error)
                *error = u"the scene's root is not an Item"_s;
        }
        return nullptr;
    }
    view.setContent(QUrl(), component, root);
    view.resize(size);
    if (root->size().isEmpty())
        root->setSize(size);
    view.show();
    if (!QTest::qWaitForWindowExposed(&view)) {
        if (error)
            *error = u"the window was never exposed"_s;
        return nullptr;
    }
    return root;
}

int pixelsDifferingAcross(const QImage &shot, int width, int offset, int tolerance)
{
    const QImage image = shot.convertToFormat(QImage::Format_RGB32);
    int differing = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < width && x + offset < image.width(); ++x) {
            const QRgb a = image.pixel(x, y);
            const QRgb b = image.pixel(x + offset, y);
            differing += std::max({qAbs(qRed(a) - qRed(b)), qAbs(qGreen(a) - qGreen(b)), qAbs(qBlue(a) - qBlue(b))})
                         > tolerance;
        }
    }
    return differing;
}

} // namespace testsupport
