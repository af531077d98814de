#pragma once

#include "reading/forecast_square.h"
#include "reading/pillar_guide.h"
#include "reading/sheet_content.h"

#include <QObject>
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

    // `help` is ReadingModel.pillarHelp; `score` is the whole score.
    Q_INVOKABLE QObject *showPillarSheet(QQuickItem *context, const PillarGuide &help, const QString &pillar,
                                         double score, const QString &scope, const QString &who);
    // `square` is a square of a heat map.
    Q_INVOKABLE QObject *showForecastSheet(QQuickItem *context, const ForecastSquare &square,
                                           const QString &title);

    QObject *open(QQuickItem *context, const SheetContent &content);

Q_SIGNALS:
    // Each sheet as it opens (for tests and tools).
    void opened(QObject *sheet);

private:
    Sheets() = default;
};
