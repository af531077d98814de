#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// One entry of a drop-down: what it shows, the value it stands for, and
// whether it is set in italics (the finer zones among the directions).
struct Choice {
    Q_GADGET
    QML_VALUE_TYPE(choice)
    Q_PROPERTY(QString label MEMBER label)
    Q_PROPERTY(QString value MEMBER value)
    Q_PROPERTY(bool italic MEMBER italic)
public:
    QString label;
    QString value;
    bool italic = false;
    bool operator==(const Choice &) const = default;
};
