#pragma once

#include "api/reading_parts.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class ReadingModel;
Q_MOC_INCLUDE("reading/reading_model.h")

// What the Kalvora page shows of a reading, composed and translated here so
// that the page only lays it out. The free functions hold the rules.
namespace kalvoraview {

// One line of a member's chart: label, colon, value. An invalid colour
// means the normal text colour.
struct ChartLine {
    QString label;
    QString value;
    QColor color;
};

// The chart lines of a member, in their fixed order; a member without a
// chart shows only the sun-sign estimate.
QList<ChartLine> chartLines(const MemberResult &member);
// now_total as sent + "/40", with " ↑" or " ↓" against the astro total
// (0 when absent).
QString periodText(const Score &now, const Score &astro);

// The accuracy banner: its colour and the English texts of its first two
// lines (the third never changes).
struct Accuracy {
    QColor color;
    QString astro;
    QString vaastu;
};
Accuracy accuracy(const FamilyResult &family);

// The tip of an alignment line shows only while the line is not aligned.
bool showsTip(const AlignmentLine &line);
// "aligned to <head> — lucky numbers <numbers>".
QString businessHead(const BusinessAlignment &business);

} // namespace kalvoraview

// The Kalvora page of one reading document; recomposed when the document
// or the language changes.
class KalvoraViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(ReadingModel *reading READ reading WRITE setReading NOTIFY readingChanged)
    // {color, avg, bandLine, note, tags: [{text, color}]}
    Q_PROPERTY(QVariantMap collective READ collective NOTIFY changed)
    // {color, astro, vaastu, nadi}
    Q_PROPERTY(QVariantMap accuracy READ accuracyTexts NOTIFY changed)
    // [{name, total, color, bandLine, premises, pillars: [{pillar, icon,
    //   color, score, label}], lines: [{label, value, color}]}]
    // A line's colour is "" for the normal text colour.
    Q_PROPERTY(QVariantList members READ members NOTIFY changed)
    Q_PROPERTY(QStringList paras READ paras NOTIFY changed)
    Q_PROPERTY(QString aiFacts READ aiFacts NOTIFY changed)
    // Members with Vaastu findings: [{name, findings: [{head, remedy, html}]}],
    // html being the finding as styled text (head in bold red, then remedy).
    Q_PROPERTY(QVariantList vaastu READ vaastu NOTIFY changed)
    Q_PROPERTY(bool hasBusiness READ hasBusiness NOTIFY changed)
    // {head, lines: [{title, detail, aligned, tag, tagColor, tip}]}
    Q_PROPERTY(QVariantMap business READ business NOTIFY changed)

public:
    explicit KalvoraViewModel(QObject *parent = nullptr);

    ReadingModel *reading() const { return m_reading; }
    void setReading(ReadingModel *reading);

    QVariantMap collective() const { return m_collective; }
    QVariantMap accuracyTexts() const { return m_accuracy; }
    QVariantList members() const { return m_members; }
    QStringList paras() const { return m_paras; }
    QString aiFacts() const { return m_aiFacts; }
    QVariantList vaastu() const { return m_vaastu; }
    bool hasBusiness() const { return !m_business.isEmpty(); }
    QVariantMap business() const { return m_business; }

Q_SIGNALS:
    void readingChanged();
    void changed();

private:
    void rebuild();

    QPointer<ReadingModel> m_reading;
    QVariantMap m_collective;
    QVariantMap m_accuracy;
    QVariantList m_members;
    QStringList m_paras;
    QString m_aiFacts;
    QVariantList m_vaastu;
    QVariantMap m_business;
};
