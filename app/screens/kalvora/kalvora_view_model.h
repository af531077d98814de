#pragma once

#include "api/reading_parts.h"
#include "screens/kalvora/accuracy_banner.h"
#include "screens/kalvora/alignment_row.h"
#include "screens/kalvora/business_card.h"
#include "screens/kalvora/chart_line.h"
#include "screens/kalvora/collective_card.h"
#include "screens/kalvora/member_card_model.h"
#include "screens/kalvora/score_tag.h"
#include "screens/kalvora/vaastu_model.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

class ReadingModel;
Q_MOC_INCLUDE("reading/reading_model.h")

// What the Kalvora page shows of a reading, composed and translated here so
// that the page only lays it out. The free functions hold the rules.
namespace kalvoraview {

using ChartLine = ::ChartLine;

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
    Q_PROPERTY(CollectiveCard collective READ collective NOTIFY changed)
    Q_PROPERTY(AccuracyBanner accuracy READ accuracyBanner NOTIFY changed)
    Q_PROPERTY(MemberCardModel *members READ members CONSTANT)
    Q_PROPERTY(QStringList paras READ paras NOTIFY changed)
    Q_PROPERTY(QString aiFacts READ aiFacts NOTIFY changed)
    // Members with Vaastu findings.
    Q_PROPERTY(VaastuModel *vaastu READ vaastu CONSTANT)
    Q_PROPERTY(bool hasVaastu READ hasVaastu NOTIFY changed)
    Q_PROPERTY(bool hasBusiness READ hasBusiness NOTIFY changed)
    Q_PROPERTY(BusinessCard business READ business NOTIFY changed)

public:
    explicit KalvoraViewModel(QObject *parent = nullptr);

    ReadingModel *reading() const { return m_reading; }
    void setReading(ReadingModel *reading);

    CollectiveCard collective() const { return m_collective; }
    AccuracyBanner accuracyBanner() const { return m_accuracy; }
    MemberCardModel *members() { return &m_members; }
    QStringList paras() const { return m_paras; }
    QString aiFacts() const { return m_aiFacts; }
    VaastuModel *vaastu() { return &m_vaastu; }
    bool hasVaastu() const { return m_vaastu.rowCount() > 0; }
    bool hasBusiness() const { return m_hasBusiness; }
    BusinessCard business() const { return m_business; }

Q_SIGNALS:
    void readingChanged();
    void changed();

private:
    void rebuild();

    QPointer<ReadingModel> m_reading;
    CollectiveCard m_collective;
    AccuracyBanner m_accuracy;
    MemberCardModel m_members;
    QStringList m_paras;
    QString m_aiFacts;
    VaastuModel m_vaastu;
    bool m_hasBusiness = false;
    BusinessCard m_business;
};
