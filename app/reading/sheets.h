#pragma once

#include "api/reading_parts.h"
#include "reading/sheet_content.h"

#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;
class QQuickItem;
Q_MOC_INCLUDE(<QQuickItem>)

// Opens detail sheets: the modal sheet that rises from the bottom of the
// window when a score is tapped. Each call returns the sheet (a
// DetailSheet popup); it emits closed() when it is gone and then deletes
// itself. Returns null when `context` is not shown in a window.
class Sheets : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static Sheets *instance();
    static Sheets *create(QQmlEngine *qmlEngine, QJSEngine *jsEngine);

    // `help` is ReadingModel.pillarHelp (anything else reads as no help);
    // `score` is the whole score.
    Q_INVOKABLE QObject *showPillarSheet(QQuickItem *context, const QVariant &help, const QString &pillar,
                                         double score, const QString &scope, const QString &who);
    // `cell` is the `cell` of a grid cell of ReadingModel.
    Q_INVOKABLE QObject *showForecastSheet(QQuickItem *context, const QVariant &cell, const QString &title);
    // Opens a sheet with the given texts: {title, band, score, why, predict,
    // do, dont, remedy, readingLabel ("Prediction" when absent)}.
    Q_INVOKABLE QObject *showCellSheet(QQuickItem *context, const QVariantMap &texts);

    QObject *open(QQuickItem *context, const SheetContent &content);

    static PillarHelp helpFrom(const QVariant &help);
    static ForecastCell cellFrom(const QVariant &cell);

Q_SIGNALS:
    // Each sheet as it opens (for tests and tools).
    void opened(QObject *sheet);

private:
    Sheets() = default;
};
