#pragma once

#include "api/reading_parts.h"
#include "reading/forecast_square.h"

#include <QAbstractListModel>
#include <QColor>
#include <QList>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// One forecast grid as a heat map: the column labels, the title of the
// sheet each column opens, and one row per series: the members, the shared
// sky when the grid has it, the family last. Names are translated when the
// grid is set.
class HeatmapModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the forecast view.")

    Q_PROPERTY(QStringList columns READ columns NOTIFY gridChanged)
    Q_PROPERTY(QStringList titles READ titles NOTIFY gridChanged)
    // How many squares each row holds, top to bottom.
    Q_PROPERTY(QList<int> rowLengths READ rowLengths NOTIFY gridChanged)

public:
    enum Kind { MemberRow, MediniRow, CollectiveRow };
    Q_ENUM(Kind)

    enum Role {
        NameRole = Qt::UserRole + 1,
        KindRole,
        // The name's colour; invalid for the theme's text colour.
        ColorRole,
        // A list of forecastSquare.
        CellsRole,
        // The average as sent, "" when absent.
        AvgRole,
    };

    struct Row {
        QString name;
        Kind kind = MemberRow;
        QColor color;
        QList<ForecastSquare> cells;
        QString avg;
    };

    explicit HeatmapModel(QObject *parent = nullptr);

    QStringList columns() const { return m_columns; }
    QStringList titles() const { return m_titles; }
    const QList<Row> &rows() const { return m_rows; }

    QList<int> rowLengths() const;

    // Replaces the grid shown; `columns` and `titles` as they are shown.
    // `spokenDates` names each column's date for screen readers ("5
    // December"); the titles when it is empty.
    void setGrid(const ForecastGrid &grid, const QStringList &columns, const QStringList &titles,
                 const QStringList &spokenDates = {});
    // The spoken name of a square (ForecastSquare::name); "" off the grid.
    Q_INVOKABLE QString cellName(int row, int column) const;
    // The square at row, column; an empty one off the grid.
    Q_INVOKABLE ForecastSquare square(int row, int column) const;
    void clear();

    // The series of a grid: members, Medini when it has cells, collective.
    static QList<Row> rowsOf(const ForecastGrid &grid);
    static QString mediniName();
    static QString collectiveName();

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void gridChanged();

private:
    QStringList m_columns;
    QStringList m_titles;
    QList<Row> m_rows;
};
