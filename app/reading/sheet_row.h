#pragma once

#include <QObject>
#include <QColor>
#include <QString>
#include <QtQml/qqmlregistration.h>

// One text row of a sheet. `key` is "why", "predict", "do", "dont" or
// "remedy"; the why row has no colour of its own (the theme's muted text).
struct SheetRow {
    Q_GADGET
    QML_VALUE_TYPE(sheetRow)
    Q_PROPERTY(QString key MEMBER key)
    Q_PROPERTY(QString label MEMBER label)
    Q_PROPERTY(QString text MEMBER text)
    Q_PROPERTY(QColor color MEMBER colour)
    // The label and its colon, and the text with its line breaks, as
    // styled text with the service's words escaped.
    Q_PROPERTY(QString labelHtml READ labelHtml)
    Q_PROPERTY(QString textHtml READ textHtml)
    Q_PROPERTY(bool muted READ muted)
public:
    QString key;
    QString label; // translated
    QString text;
    QColor colour;

    QString labelHtml() const { return (label + QStringLiteral(": ")).toHtmlEscaped(); }
    QString textHtml() const { return text.toHtmlEscaped().replace(u'\n', QStringLiteral("<br>")); }
    bool muted() const { return !colour.isValid(); }
};
