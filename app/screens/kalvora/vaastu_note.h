#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// One Vaastu finding of a member: its head, its remedy, and both as styled
// text (the head in bold red) with the service's words escaped.
struct VaastuNote {
    Q_GADGET
    QML_VALUE_TYPE(vaastuNote)
    Q_PROPERTY(QString head MEMBER head)
    Q_PROPERTY(QString remedy MEMBER remedy)
    Q_PROPERTY(QString html MEMBER html)
public:
    QString head;
    QString remedy;
    QString html;
};
