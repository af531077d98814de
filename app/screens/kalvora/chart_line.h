#pragma once

#include <QObject>
#include <QColor>
#include <QString>
#include <QtQml/qqmlregistration.h>

// One line of a member's chart: label, colon, value. An invalid colour
// means the normal text colour.
struct ChartLine {
    Q_GADGET
    QML_VALUE_TYPE(chartLine)
    Q_PROPERTY(QString label MEMBER label)
    Q_PROPERTY(QString value MEMBER value)
    Q_PROPERTY(QColor color MEMBER color)
public:
    QString label;
    QString value;
    QColor color;
};
