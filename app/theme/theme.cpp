/*
 * Builds the dark HUD theme once, on the first instance() call, and shares that one object between
 * C++ and QML; alpha() and over() forward to the HUD colour helpers.
 */
#include "theme/theme.h"

#include <QJSEngine>
#include <QQmlEngine>

Theme::Theme() : m_t(buildHudTheme(Brightness::Dark)) { }

Theme *Theme::instance()
{
    static Theme theme;
    return &theme;
}

Theme *Theme::create(QQmlEngine *qmlEngine, QJSEngine *jsEngine)
{
    Q_UNUSED(qmlEngine);
    Q_UNUSED(jsEngine);
    Theme *theme = instance();
    QJSEngine::setObjectOwnership(theme, QJSEngine::CppOwnership);
    return theme;
}

QColor Theme::alpha(const QColor &color, qreal opacity) const
{
    return withOpacity(color, opacity);
}

QColor Theme::over(const QColor &top, qreal opacity, const QColor &base) const
{
    return overlay(top, opacity, base);
}
