#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// What the detail sheet draws: its title, the band and score line, the
// rows that have a text (a list of sheetRow) and the Back button's text.
struct SheetView {
    Q_GADGET
    QML_VALUE_TYPE(sheetView)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString scoreLine MEMBER scoreLine)
    Q_PROPERTY(QVariantList rows MEMBER rows)
    Q_PROPERTY(QString back MEMBER back)
public:
    QString title;
    QString scoreLine;
    QVariantList rows;
    QString back;
};
