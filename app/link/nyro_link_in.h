#pragma once

#include <QMap>
#include <QString>

// A link another application or the system opened this application with:
// an action and its parameters.
struct NyroLinkIn {
    QString action;
    QMap<QString, QString> params;

    bool isEmpty() const { return action.isEmpty() && params.isEmpty(); }
};
