#pragma once

#include "reading/heatmap_model.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The month or year card of the Forecast tab. readable is false when the
// document lacks the forecast (or there is none); nothing else is set then.
struct ForecastCard {
    Q_GADGET
    QML_VALUE_TYPE(forecastCard)
    Q_PROPERTY(bool readable MEMBER readable)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString legend MEMBER legend)
    Q_PROPERTY(HeatmapModel *grid MEMBER grid)
public:
    bool readable = false;
    QString title;
    QString legend;
    HeatmapModel *grid = nullptr;
};
