#pragma once

#include <QObject>
#include <QColor>
#include <QString>
#include <QtQml/qqmlregistration.h>

// A member's total on the matrix's last row, in its band colour.
struct MatrixTotal {
    Q_GADGET
    QML_VALUE_TYPE(matrixTotal)
    Q_PROPERTY(QString text MEMBER text)
    Q_PROPERTY(QColor color MEMBER color)
public:
    QString text;
    QColor color;
};
