#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// One line of a list block, or one cell of a table block, as its field
// shows it. `key` names the field: a field whose key changes is filled
// afresh from the draft, one whose key stays keeps its cursor.
struct DraftLine {
    Q_GADGET
    QML_VALUE_TYPE(draftLine)
    Q_PROPERTY(QString key MEMBER key)
    Q_PROPERTY(QString text MEMBER text)
    Q_PROPERTY(int index MEMBER index)
public:
    QString key;
    QString text;
    // The line's place in its list, or the cell's column in its row.
    int index = 0;
};
