#include "reading/sheets.h"

#include <QJSEngine>
#include <QLoggingCategory>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

Q_LOGGING_CATEGORY(lcSheets, "kalvora.sheets", QtWarningMsg)

Sheets *Sheets::instance()
{
    static Sheets sheets;
    return &sheets;
}

Sheets *Sheets::create(QQmlEngine *qmlEngine, QJSEngine *jsEngine)
{
    Q_UNUSED(qmlEngine);
    Q_UNUSED(jsEngine);
    Sheets *s = instance();
    QJSEngine::setObjectOwnership(s, QJSEngine::CppOwnership);
    return s;
}

QObject *Sheets::showPillarSheet(QQuickItem *context, const PillarGuide &help, const QString &pillar,
                                 double score, const QString &scope, const QString &who)
{
    const double t = std::isfinite(score) ? std::trunc(score) : 0;
    const qint64 whole = qint64(std::clamp(t, -1e15, 1e15));
    return open(context, sheets::pillarSheet(help.help, pillar, whole, scope, who));
}

QObject *Sheets::showForecastSheet(QQuickItem *context, const ForecastSquare &square, const QString &title)
{
    return open(context, sheets::forecastSheet(square.cell, title));
}

QObject *Sheets::open(QQuickItem *context, const SheetContent &content)
{
    QQuickWindow *window = context ? context->window() : nullptr;
    QQmlEngine *engine = context ? qmlEngine(context) : nullptr;
    if (!window || !engine)
        return nullptr;

    QQmlComponent component(engine, QUrl(u"qrc:/qt/qml/Kalvora/reading/DetailSheet.qml"_s));
    QObject *sheet = component.beginCreate(engine->rootContext());
    if (!sheet) {
        qCWarning(lcSheets) << component.errors();
        return nullptr;
    }
    // The window's content item keeps the sheet alive while it is shown.
    sheet->setParent(window->contentItem());
    QQmlEngine::setObjectOwnership(sheet, QQmlEngine::CppOwnership);
    component.setInitialProperties(sheet,
                                   {{u"parent"_s, QVariant::fromValue(window->contentItem())},
                                    {u"content"_s, QVariant::fromValue(sheets::view(content))}});
    component.completeCreate();

    connect(sheet, SIGNAL(closed()), sheet, SLOT(deleteLater()));
    QMetaObject::invokeMethod(sheet, "open");
    Q_EMIT opened(sheet);
    return sheet;
}
