#pragma once

#include <QHash>
#include <QList>
#include <QMetaType>
#include <QPair>
#include <QString>
#include <QStringList>

#include <optional>

// The pieces of a reading document as the views use them, read tolerantly
// by ReadingDocument: every text is already in its text form, a missing
// value is its default, and nothing here refers back into the JSON.

// A score as the service sent it.
struct Score {
    bool present = false; // the key was there and not null
    double value = 0; // the number; 0 when absent or not a number
    qint64 whole = 0; // the number truncated toward zero; 0 when absent
    QString text; // the value as sent ("7", "7.5"); "" when absent
};

// Pillar name -> score; a missing pillar reads as the default Score (0).
using PillarScores = QHash<QString, Score>;
// Discipline name -> pillar scores.
using DisciplineScores = QHash<QString, PillarScores>;

struct Chart {
    QString lagna;
    QString moonSign;
    // "" when absent; the line is then hidden.
    QString nakshatra;
    QString nadi;
    QString dosha;
    QString mahadasha;
    QString atmakaraka;
    // Only an array counts; a text in their place reads as empty.
    QStringList yogakaraka;
    QStringList yogas;
    QStringList vargottama;
    // (first, second) of each item that is an array of two or more elements.
    QList<QPair<QString, QString>> vargaBala;
    bool manglik = false;
    Score nowTotal;
    Score astroTotal;
};

struct VaastuFinding {
    QString slot;
    QString where;
    QString remedy;
};

struct MemberResult {
    QString name;
    Score total;
    PillarScores overall;
    QString band;
    QString note;
    DisciplineScores disc;
    std::optional<Chart> chart;
    QString sign;
    bool vaastuPremise = false;
    QList<VaastuFinding> vaastuDoshas;
};

struct FamilyResult {
    QList<MemberResult> members;
    QStringList pillars;
    QStringList disciplines;
    Score collectiveTotal;
    PillarScores collectiveOverall;
    Score collectiveAvg;
    QString collectiveBand;
    QString collectiveNote;
    DisciplineScores collectiveMatrix;
    bool allChart = false;
    bool anyChart = false;
    bool allVaastu = false;
    bool anyVaastu = false;
};

// The texts behind pillar scores. advice: pillar -> {"chall", "mixed",
// "fav", "strong", "do", "dont", "remedy"} (only the texts that were sent);
// labels: band key -> band name.
struct PillarHelp {
    QHash<QString, QHash<QString, QString>> advice;
    QHash<QString, QString> labels;
    QString why;
};
Q_DECLARE_METATYPE(PillarHelp)

struct AlignmentLine {
    QString icon;
    QString label;
    QString value;
    QString root;
    bool aligned = false;
    QString tip;
};

struct BusinessAlignment {
    QString head;
    // tg as sent, or the targets joined with ", " when tg is absent.
    QString luckyNumbers;
    QList<AlignmentLine> sections;
};

struct ForecastCell {
    Score s;
    // "" when absent; an empty text hides its row in the sheet.
    QString band;
    QString why;
    QString predict;
    QString doText;
    QString dont;
    QString remedy;
};
Q_DECLARE_METATYPE(ForecastCell)

struct ForecastRow {
    QString name;
    QList<ForecastCell> cells;
    Score avg;
};

// A month (columns = day_list), a year (columns = month_names, year) or one
// sheet of the life forecast (columns = years, label).
struct ForecastGrid {
    QStringList columns;
    QList<ForecastRow> rows;
    // Present only when medini_cells was a non-empty array.
    std::optional<QList<ForecastCell>> mediniCells;
    Score mediniAvg;
    QList<ForecastCell> collectiveCells;
    Score collectiveAvg;
    QString year; // year form only
    QString label; // year sheets only
};

struct LifeForecast {
    QString start;
    QString end;
    QList<ForecastGrid> sheets;
};
