#pragma once

#include "api/reading_parts.h"
#include "reading/matrix_cell.h"
#include "reading/matrix_total.h"
#include "reading/pillar_key.h"

#include <QAbstractListModel>
#include <QList>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The score matrix as rows for its view: a header with the members' names,
// every member's score for every discipline and pillar (a gap after each
// discipline), the Over All group and the totals, with the family's
// collective column. Texts are translated when the family is set.
class MatrixModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by ReadingModel.")

    Q_PROPERTY(QStringList members READ members NOTIFY familyChanged)
    // A list of pillarKey, one per pillar of the reading.
    Q_PROPERTY(QVariantList legend READ legend NOTIFY familyChanged)
    Q_PROPERTY(QString note READ note NOTIFY familyChanged)
    // The "who" of a sheet opened from the collective column.
    Q_PROPERTY(QString collectiveWho READ collectiveWho NOTIFY familyChanged)
    // The rows that hold scores, top to bottom: the rows the keyboard
    // moves through.
    Q_PROPERTY(QList<int> scoreRows READ scoreRows NOTIFY familyChanged)
    // How many squares each of those rows holds (the members and the family).
    Q_PROPERTY(QList<int> scoreRowLengths READ scoreRowLengths NOTIFY familyChanged)

public:
    enum Kind { HeaderRow, ScoreRow, GapRow, TotalRow };
    Q_ENUM(Kind)

    enum Role {
        KindRole = Qt::UserRole + 1,
        // Header and total rows: the text of the label column.
        LabelRole,
        // Score rows: the pillar under the group's name on the group's first
        // row (the Over All group's name in rose), as styled text.
        LabelHtmlRole,
        PillarRole,
        // The discipline, or "Over All", on the group's first row; else "".
        GroupRole,
        OverallRole,
        // The discipline or "Over All" that names a sheet opened from the row.
        ScopeRole,
        // Score rows: each member's whole score, a list of int.
        ScoresRole,
        // Score rows: the family's whole score.
        CollectiveRole,
        // Header row: the members' names, then the collective column's label.
        NamesRole,
        CollectiveLabelRole,
        // Total row: a list of matrixTotal, then the family's total as sent.
        TotalsRole,
        CollectiveTotalRole,
        // Score rows: what a screen reader says for each square, the
        // members' then the family's.
        CellNamesRole,
    };

    struct Row {
        Kind kind = GapRow;
        QString label;
        QString labelHtml;
        QString pillar;
        QString group;
        bool overall = false;
        QString scope;
        QList<qint64> scores;
        qint64 collective = 0;
        QStringList names;
        QString collectiveLabel;
        QList<MatrixTotal> totals;
        QString collectiveTotal;
        QStringList cellNames;
    };

    explicit MatrixModel(QObject *parent = nullptr);

    void setFamily(const FamilyResult &family);
    const QList<Row> &rows() const { return m_rows; }

    QStringList members() const { return m_members; }
    QVariantList legend() const;
    QString note() const;
    QString collectiveWho() const;
    QList<int> scoreRows() const;
    QList<int> scoreRowLengths() const;
    // The square in `column` of model row `row`: a member's, or the
    // family's after the last member; empty off the scores.
    Q_INVOKABLE MatrixCell cell(int row, int column) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void familyChanged();

private:
    QList<Row> m_rows;
    QStringList m_members;
    QList<PillarKey> m_legend;
};
