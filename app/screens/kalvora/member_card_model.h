#pragma once

#include "screens/kalvora/chart_line.h"
#include "screens/kalvora/pillar_score.h"

#include <QAbstractListModel>
#include <QColor>
#include <QList>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The member cards of the Kalvora page, one row per member in the order
// the reading lists them.
class MemberCardModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by KalvoraViewModel.")

public:
    enum Role {
        NameRole = Qt::UserRole + 1,
        // The total as sent and "/40".
        TotalRole,
        // The total's band colour.
        ColorRole,
        BandLineRole,
        // The Vaastu score comes from the member's premises.
        PremisesRole,
        // A list of pillarScore, the four fixed pillars in order.
        PillarsRole,
        // A list of chartLine.
        LinesRole,
    };

    struct Card {
        QString name;
        QString total;
        QColor color;
        QString bandLine;
        bool premises = false;
        QList<PillarScore> pillars;
        QList<ChartLine> lines;
    };

    explicit MemberCardModel(QObject *parent = nullptr);

    void setCards(QList<Card> cards);
    const QList<Card> &cards() const { return m_cards; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    QList<Card> m_cards;
};
