#pragma once

#include <QObject>
#include <QColor>
#include <QString>
#include <QtQml/qqmlregistration.h>

// One line of the business alignment: title, detail, the aligned tag and
// its colour, and the tip ("" once the line is aligned).
struct AlignmentRow {
    Q_GADGET
    QML_VALUE_TYPE(alignmentRow)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString detail MEMBER detail)
    Q_PROPERTY(bool aligned MEMBER aligned)
    Q_PROPERTY(QString tag MEMBER tag)
    Q_PROPERTY(QColor tagColor MEMBER tagColor)
    Q_PROPERTY(QString tip MEMBER tip)
public:
    QString title;
    QString detail;
    bool aligned = false;
    QString tag;
    QColor tagColor;
    QString tip;
};
