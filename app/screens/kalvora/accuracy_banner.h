#pragma once

#include <QObject>
#include <QColor>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The accuracy banner as shown: its colour and its three lines, translated.
struct AccuracyBanner {
    Q_GADGET
    QML_VALUE_TYPE(accuracyBanner)
    Q_PROPERTY(QColor color MEMBER color)
    Q_PROPERTY(QString astro MEMBER astro)
    Q_PROPERTY(QString vaastu MEMBER vaastu)
    Q_PROPERTY(QString nadi MEMBER nadi)
public:
    QColor color;
    QString astro;
    QString vaastu;
    QString nadi;
};
