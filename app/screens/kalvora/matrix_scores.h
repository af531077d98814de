#pragma once

#include <QList>
#include <QQuickItem>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class ScoreCellItem;

// One row of the score matrix's squares: each member's score, then the
// family's, in 64-pixel columns. The squares (ScoreCells, named
// "matrixCell_<row>_<member>" and "matrixCollective_<row>") are made by the
// row rather than one by one by the page, and draw, ripple and tap as every
// square does. Without scores it holds no squares.
//
// Not in the accessibility tree, as the squares are not: the matrix's
// CellCursor says each score.
class MatrixScores : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    // The members' whole scores, in order.
    Q_PROPERTY(QList<QVariant> scores READ scores WRITE setScores NOTIFY changed)
    // The family's whole score.
    Q_PROPERTY(int collective READ collective WRITE setCollective NOTIFY changed)
    Q_PROPERTY(QString pillar READ pillar WRITE setPillar NOTIFY changed)
    // The members' numbers in extra bold (the Over All rows); the family's
    // always are.
    Q_PROPERTY(bool strong READ strong WRITE setStrong NOTIFY changed)
    // The matrix row, which names the squares.
    Q_PROPERTY(int row READ row WRITE setRow NOTIFY changed)

public:
    static constexpr qreal columnWidth = 64;

    explicit MatrixScores(QQuickItem *parent = nullptr);

    QVariantList scores() const { return m_scores; }
    void setScores(const QVariantList &v);
    int collective() const { return m_collective; }
    void setCollective(int v);
    QString pillar() const { return m_pillar; }
    void setPillar(const QString &v);
    bool strong() const { return m_strong; }
    void setStrong(bool v);
    int row() const { return m_row; }
    void setRow(int v);

Q_SIGNALS:
    void changed();
    // The square in column `index` was tapped: a member's, or the family's
    // after the last member's.
    void tapped(int index);

protected:
    void componentComplete() override;

private:
    // Makes the squares for the scores (afresh when the scores change, as
    // a repeater's rows would be) and gives every square its values.
    void make(bool afresh);

    QVariantList m_scores;
    int m_collective = 0;
    QString m_pillar;
    bool m_strong = false;
    int m_row = 0;
    QList<ScoreCellItem *> m_cells;
};
