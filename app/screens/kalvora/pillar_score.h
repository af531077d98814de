#pragma once

#include <QObject>
#include <QColor>
#include <QString>
#include <QtQml/qqmlregistration.h>

// One of the four pillar scores on a member's card.
struct PillarScore {
    Q_GADGET
    QML_VALUE_TYPE(pillarScore)
    Q_PROPERTY(QString pillar MEMBER pillar)
    Q_PROPERTY(QString icon MEMBER icon)
    Q_PROPERTY(QColor color MEMBER color)
    Q_PROPERTY(int score MEMBER score)
    Q_PROPERTY(QString label MEMBER label)
    // What a screen reader says for the score's square.
    Q_PROPERTY(QString spoken MEMBER spoken)
public:
    QString pillar;
    QString icon;
    QColor color;
    int score = 0;
    QString label;
    QString spoken;
};
