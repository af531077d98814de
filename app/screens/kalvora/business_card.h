#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The business alignment card: its head and a list of alignmentRow.
struct BusinessCard {
    Q_GADGET
    QML_VALUE_TYPE(businessCard)
    Q_PROPERTY(QString head MEMBER head)
    Q_PROPERTY(QVariantList lines MEMBER lines)
public:
    QString head;
    QVariantList lines;
};
