#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// A time typed into the time picker as the form reads it: hour and minute
// when it was taken, else why not (English, translated when shown).
struct TypedTime {
    Q_GADGET
    QML_VALUE_TYPE(typedTime)
    Q_PROPERTY(bool ok MEMBER ok)
    Q_PROPERTY(QString error MEMBER error)
    Q_PROPERTY(int hour MEMBER hour)
    Q_PROPERTY(int minute MEMBER minute)
public:
    bool ok = false;
    QString error;
    int hour = 0;
    int minute = 0;
};
