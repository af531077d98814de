/*
 * Builds one row of ScoreCellItem children in C++: one square per member score, then one more for
 * the family's collective score, placed left to right in fixed 64-pixel columns. Each setter
 * stores its value, calls make(), then emits changed(). make() does nothing until
 * componentComplete(), which then builds the row afresh. Only a new scores list throws the squares
 * away; the other properties restyle the squares that already exist.
 */
#include "screens/kalvora/matrix_scores.h"

#include "screens/kalvora/score_cell.h"

#include <QQmlParserStatus>

using namespace Qt::StringLiterals;

MatrixScores::MatrixScores(QQuickItem *parent) : QQuickItem(parent)
{
    // The height never changes: 30 + 2 × 1.5 = 33 pixels. Only the width follows the scores.
    setImplicitHeight(ScoreCellItem::squareHeight + 2 * ScoreCellItem::margin);
}

void MatrixScores::setScores(const QVariantList &v)
{
    if (m_scores == v)
        return;
    m_scores = v;
    make(true);
    Q_EMIT changed();
}

void MatrixScores::setCollective(int v)
{
    if (m_collective == v)
        return;
    m_collective = v;
    make(false);
    Q_EMIT changed();
}

void MatrixScores::setPillar(const QString &v)
{
    if (m_pillar == v)
        return;
    m_pillar = v;
    make(false);
    Q_EMIT changed();
}

void MatrixScores::setStrong(bool v)
{
    if (m_strong == v)
        return;
    m_strong = v;
    make(false);
    Q_EMIT changed();
}

void MatrixScores::setRow(int v)
{
    if (m_row == v)
        return;
    m_row = v;
    make(false);
    Q_EMIT changed();
}

void MatrixScores::componentComplete()
{
    QQuickItem::componentComplete();
    make(true);
}

void MatrixScores::make(bool afresh)
{
    if (!isComponentComplete())
        return;
    const qsizetype members = m_scores.size();
    // One extra column holds the family's square, and only when there are scores: 3 scores give 4
    // squares, while 0 scores give none, not a lone family square.
    const qsizetype n = members > 0 ? members + 1 : 0;
    if (afresh) {
        qDeleteAll(m_cells);
        m_cells.clear();
    }
    // Squares below index `made` are already complete. Only the squares appended below are
    // completed, once, in the loop after they get their first values.
    const qsizetype made = m_cells.size();
    while (m_cells.size() < n) {
        // Given its first values before it is complete, as a square of a
        // page is; into the window after its construction, so that it
        // readies the window's faces as it enters it.
        auto *cell = new ScoreCellItem;
        static_cast<QQmlParserStatus *>(cell)->classBegin();
        cell->setParentItem(this);
        cell->setParent(this);
        cell->setCellWidth(columnWidth - 2 * ScoreCellItem::margin);
        const int index = int(m_cells.size());
        // The index is fixed when the square is made. The family's square, being last, reports the
        // member count.
        connect(cell, &ScoreCellItem::tapped, this, [this, index] { Q_EMIT tapped(index); });
        m_cells.append(cell);
    }
    for (qsizetype i = 0; i < n; ++i) {
        ScoreCellItem *cell = m_cells.at(i);
        // With 3 members, column 3 is the family's; it takes m_collective and is always strong.
        const bool family = i == members;
        cell->setObjectName(family ? u"matrixCollective_%1"_s.arg(m_row) : u"matrixCell_%1_%2"_s.arg(m_row).arg(i));
        cell->setPillar(m_pillar);
        // A score that does not convert to an int shows as 0.
        cell->setScore(family ? m_collective : m_scores.at(i).toInt());
        cell->setStrong(family || m_strong);
        cell->setPosition(QPointF(i * columnWidth, 0));
        cell->setSize(QSizeF(columnWidth, ScoreCellItem::squareHeight + 2 * ScoreCellItem::margin));
        if (i >= made)
            static_cast<QQmlParserStatus *>(cell)->componentComplete();
    }
    // With 3 scores the row is 4 × 64 = 256 pixels wide.
    setImplicitWidth(n * columnWidth);
}
