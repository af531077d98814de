#pragma once

#include <QObject>
#include <QColor>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The family's collective score: ring colour, average, band line, note and
// one scoreTag per pillar.
struct CollectiveCard {
    Q_GADGET
    QML_VALUE_TYPE(collectiveCard)
    Q_PROPERTY(QColor color MEMBER color)
    Q_PROPERTY(QString avg MEMBER avg)
    Q_PROPERTY(QString bandLine MEMBER bandLine)
    Q_PROPERTY(QString note MEMBER note)
    Q_PROPERTY(QVariantList tags MEMBER tags)
public:
    QColor color;
    QString avg;
    QString bandLine;
    QString note;
    QVariantList tags;
};
