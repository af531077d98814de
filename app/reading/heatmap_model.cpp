#include "reading/heatmap_model.h"

#include "i18n/i18n.h"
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

void HeatmapModel::setGrid(const ForecastGrid &grid, const QStringList &columns, const QStringList &titles)
{
    beginResetModel();
    m_columns = columns;
    m_titles = titles;
    m_rows = rowsOf(grid);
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
