#pragma once

#include "api/reading_parts.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QVariantMap>

// What a detail sheet shows: a copy of its texts, taken when it opens.
struct SheetContent {
    QString title;
    QString band;
    QString score; // as sent
    QString why;
    QString predict;
    QString doText;
    QString dont;
    QString remedy;
    QString readingLabel = QStringLiteral("Prediction"); // English; translated when shown
};

// One text row of a sheet. `key` is "why", "predict", "do", "dont" or
// "remedy"; the why row has no colour of its own (the theme's muted text).
struct SheetRow {
    QString key;
    QString label; // translated
    QString text;
    QColor colour;
};

namespace sheets {

// The sheet of a pillar score: texts of the score's band from the pillar
// help, the band name as the service sent it, readingLabel "Reading".
SheetContent pillarSheet(const PillarHelp &help, const QString &pillar, qint64 score, const QString &scope,
                         const QString &who);
// The sheet of a forecast cell: its band translated, its s as sent (0 when absent).
SheetContent forecastSheet(const ForecastCell &cell, const QString &title);

// band + " · " + t("Score") + " " + score + "/10".
QString scoreLine(const SheetContent &content);
// The rows that have a text, in order: why, reading, do, don't, remedy.
QList<SheetRow> rows(const SheetContent &content);
// For the sheet view: title, scoreLine, rows [{key, label, text, labelHtml, textHtml, color, muted}], back.
QVariantMap toVariant(const SheetContent &content);

} // namespace sheets
