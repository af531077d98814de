#pragma once

#include <QObject>
#include <QColor>
#include <QString>
#include <QtQml/qqmlregistration.h>

// A pillar's collective score as a tag in the pillar's colour.
struct ScoreTag {
    Q_GADGET
    QML_VALUE_TYPE(scoreTag)
    Q_PROPERTY(QString text MEMBER text)
    Q_PROPERTY(QColor color MEMBER color)
public:
    QString text;
    QColor color;
};
