#include "reading/heatmap_model.h"

#include "i18n/i18n.h"
#include "reading/cell_names.h"
#include "theme/score_colours.h"
#include "utils/variant_list.h"

#include <QVariantList>

using namespace Qt::StringLiterals;

namespace {

HeatmapModel::Row row(const QString &name, HeatmapModel::Kind kind, const QColor &color,
                      const QList<ForecastCell> &cells, const Score &avg)
{
    HeatmapModel::Row r{name, kind, color, {}, avg.text};
    r.cells.reserve(cells.size());
    for (const ForecastCell &c : cells) {
        ForecastSquare square;
        square.cell = c;
        r.cells.append(square);
    }
    return r;
}

} // namespace

HeatmapModel::HeatmapModel(QObject *parent) : QAbstractListModel(parent) {}

QString HeatmapModel::mediniName()
{
    return u"🌍 "_s + t(u"Cosmic weather (Medini)"_s);
}

QString HeatmapModel::collectiveName()
{
    return u"🌟 "_s + t(u"Collective Kalvora"_s);
}

QList<HeatmapModel::Row> HeatmapModel::rowsOf(const ForecastGrid &grid)
{
    QList<Row> out;
    for (const ForecastRow &r : grid.rows)
        out.append(row(r.name, MemberRow, QColor(), r.cells, r.avg));
    if (grid.mediniCells && !grid.mediniCells->isEmpty())
        out.append(row(mediniName(), MediniRow, scorecolours::cyan(), *grid.mediniCells, grid.mediniAvg));
    out.append(
        row(collectiveName(), CollectiveRow, scorecolours::rose(), grid.collectiveCells, grid.collectiveAvg));
    return out;
}

void HeatmapModel::setGrid(const ForecastGrid &grid, const QStringList &columns, const QStringList &titles,
                           const QStringList &spokenDates)
{
    beginResetModel();
    m_columns = columns;
    m_titles = titles;
    m_rows = rowsOf(grid);
    const QStringList &dates = spokenDates.isEmpty() ? titles : spokenDates;
    for (Row &r : m_rows) {
        // Without the symbol the name is drawn with.
        const QString who = r.kind == MediniRow       ? t(u"Cosmic weather (Medini)"_s)
                            : r.kind == CollectiveRow ? t(u"Collective Kalvora"_s)
                                                      : r.name;
        for (qsizetype i = 0; i < r.cells.size(); ++i) {
            ForecastSquare &square = r.cells[i];
            square.name = cellnames::forecast(who, dates.value(i, columns.value(i)), square.text());
        }
    }
    endResetModel();
    Q_EMIT gridChanged();
}

void HeatmapModel::clear()
{
    beginResetModel();
    m_columns.clear();
    m_titles.clear();
    m_rows.clear();
    endResetModel();
    Q_EMIT gridChanged();
}

QList<int> HeatmapModel::rowLengths() const
{
    QList<int> lengths;
    for (const Row &r : m_rows)
        lengths.append(int(r.cells.size()));
    return lengths;
}

QString HeatmapModel::cellName(int row, int column) const
{
    if (row < 0 || row >= m_rows.size())
        return {};
    const QList<ForecastSquare> &cells = m_rows.at(row).cells;
    return column >= 0 && column < cells.size() ? cells.at(column).name : QString();
}

ForecastSquare HeatmapModel::square(int row, int column) const
{
    if (row < 0 || row >= m_rows.size())
        return {};
    return m_rows.at(row).cells.value(column);
}

int HeatmapModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant HeatmapModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row &r = m_rows.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case NameRole:
        return r.name;
    case KindRole:
        return int(r.kind);
    case ColorRole:
        return r.color;
    case CellsRole:
        return variantList(r.cells);
    case AvgRole:
        return r.avg;
    default:
        return {};
    }
}

QHash<int, QByteArray> HeatmapModel::roleNames() const
{
    return {{NameRole, "name"}, {KindRole, "kind"}, {ColorRole, "color"}, {CellsRole, "cells"}, {AvgRole, "avg"}};
}
