#include "main.h"

#include "i18n/i18n.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickView>

namespace kalvora {

void setAppIdentity()
{
    QCoreApplication::setOrganizationName(QStringLiteral("ORVELA"));
    QCoreApplication::setApplicationName(QStringLiteral("kalvora"));
}

void prepareEngine(QQmlEngine &engine)
{
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
}

QCoro::Task<bool> startApp(QQuickView &view, QByteArrayList args)
{
    Q_UNUSED(args);
    co_await initI18n();
    view.setSource(QUrl(QStringLiteral("qrc:/qt/qml/Kalvora/Main.qml")));
    co_return view.status() == QQuickView::Ready && view.rootObject() != nullptr;
}

} // namespace kalvora
