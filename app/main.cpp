#include "main.h"

#include "i18n/i18n.h"
#include "kalvora_app.h"
#include "theme/theme.h"

#include <QCoreApplication>
#include <QFont>
#include <QGuiApplication>
#include <QLocale>
#include <QPalette>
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
    // The toolkit's own texts (date pickers, context menus) stay in English
    // whatever language the user reads the application in.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // Noto covers every script of the language table: fontconfig picks the
    // matching Noto face per script, and the colour emoji face for emoji.
    // (Naming the emoji face here would load it for every text's metrics.)
    QFont font(QStringLiteral("Noto Sans"));
    font.setPixelSize(14);
    font.setHintingPreference(QFont::PreferNoHinting);
    QGuiApplication::setFont(font);
    // Tooltips come from the toolkit's basic style; give them the notice
    // colours of the dark theme instead of its light default.
    QPalette palette = QGuiApplication::palette();
    palette.setColor(QPalette::ToolTipBase, Theme::instance()->hud().noticeBackground);
    palette.setColor(QPalette::ToolTipText, Theme::instance()->hud().noticeText);
    palette.setColor(QPalette::Dark, Theme::instance()->hud().scheme.outline);
    QGuiApplication::setPalette(palette);
}

QCoro::Task<bool> startApp(QQuickView &view, QByteArrayList args)
{
    Q_UNUSED(args); // handed over by the host; the application takes no arguments
    co_await initI18n();
    view.setSource(QUrl(QStringLiteral("qrc:/qt/qml/Kalvora/Main.qml")));
    if (view.status() != QQuickView::Ready || view.rootObject() == nullptr)
        co_return false;
    KalvoraApp::instance().init();
    co_return true;
}

} // namespace kalvora
