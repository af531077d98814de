#pragma once

#include <QList>
#include <QString>

// The languages the application can be read in, in the order of the
// language menu.
struct Language
{
    QString code;
    QString nativeName; // shown in the language menu, never translated
    QString shortLabel; // shown on the language button
};

const QList<Language> &languages();

// True exactly for the codes of languages().
bool isValidLang(const QString &code);

// Short label of a code; "EN" for a code that is not in the table.
QString shortLabelOf(const QString &code);

// The twelve languages that have a column in the built-in link and account
// tables, in column order.
const QList<QString> &builtinTableLangs();

// Column of a code in the built-in tables, -1 for en, sa, mai, kok, doi and
// unknown codes.
int builtinColumn(const QString &code);
