#pragma once

#include "api/reading_parts.h"
#include "reading/sheet_row.h"
#include "reading/sheet_view.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// What a detail sheet shows: a copy of its texts, taken when it opens.
struct SheetContent {
    Q_GADGET
    QML_VALUE_TYPE(sheetContent)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString band MEMBER band)
    Q_PROPERTY(QString score MEMBER score)
    Q_PROPERTY(QString why MEMBER why)
    Q_PROPERTY(QString predict MEMBER predict)
    Q_PROPERTY(QString doText MEMBER doText)
    Q_PROPERTY(QString dont MEMBER dont)
    Q_PROPERTY(QString remedy MEMBER remedy)
    Q_PROPERTY(QString readingLabel MEMBER readingLabel)
public:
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
// What the sheet draws of the content.
SheetView view(const SheetContent &content);

} // namespace sheets
