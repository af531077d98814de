#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// One square of the score matrix, as the keyboard reaches it: what its
// sheet shows and what a screen reader says for it.
struct MatrixCell {
    Q_GADGET
    QML_VALUE_TYPE(matrixCell)
    Q_PROPERTY(QString pillar MEMBER pillar)
    Q_PROPERTY(int score MEMBER score)
    Q_PROPERTY(QString scope MEMBER scope)
    Q_PROPERTY(QString who MEMBER who)
    Q_PROPERTY(QString name MEMBER name)
public:
    QString pillar;
    int score = 0;
    // The discipline or "Over All", translated.
    QString scope;
    // The member's name, or the collective column's label.
    QString who;
    QString name;
};
