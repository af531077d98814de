#pragma once

#include "api/reading_parts.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// One square of a forecast heat map: the whole score it is tinted by, the
// score as sent, and the cell whose sheet a tap opens.
struct ForecastSquare {
    Q_GADGET
    QML_VALUE_TYPE(forecastSquare)
    Q_PROPERTY(int score READ score)
    Q_PROPERTY(QString text READ text)
    // What a screen reader says for the square: whose, when, the score.
    Q_PROPERTY(QString name MEMBER name)
public:
    ForecastCell cell;
    QString name;

    int score() const { return int(cell.s.whole); }
    QString text() const { return cell.s.text; }
};
