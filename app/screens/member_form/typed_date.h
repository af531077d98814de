#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// A date typed into the date picker as the form reads it: the date (month
// 1-12) when it was taken, else why not (English, translated when shown).
struct TypedDate {
    Q_GADGET
    QML_VALUE_TYPE(typedDate)
    Q_PROPERTY(bool ok MEMBER ok)
    Q_PROPERTY(QString error MEMBER error)
    Q_PROPERTY(int year MEMBER year)
    Q_PROPERTY(int month MEMBER month)
    Q_PROPERTY(int day MEMBER day)
public:
    bool ok = false;
    QString error;
    int year = 0;
    int month = 0;
    int day = 0;
};
