#pragma once

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// One row of a table block: its cells (draftLine values), the first row
// being the table's header.
struct DraftRow {
    Q_GADGET
    QML_VALUE_TYPE(draftRow)
    Q_PROPERTY(QVariantList cells MEMBER cells)
    Q_PROPERTY(int index MEMBER index)
    Q_PROPERTY(bool header MEMBER header)
public:
    QVariantList cells;
    int index = 0;
    bool header = false;
};
