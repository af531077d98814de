#pragma once

#include <QObject>
#include <QColor>
#include <QString>
#include <QtQml/qqmlregistration.h>

// One entry of the key under the matrix: a pillar, its translated name and
// its colour.
struct PillarKey {
    Q_GADGET
    QML_VALUE_TYPE(pillarKey)
    Q_PROPERTY(QString pillar MEMBER pillar)
    Q_PROPERTY(QString label MEMBER label)
    Q_PROPERTY(QColor color MEMBER color)
public:
    QString pillar;
    QString label;
    QColor color;
};
