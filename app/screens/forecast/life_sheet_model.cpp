/*
 * Turns the forecast's grids into a list model of sheets. setSheets builds one HeatmapModel per
 * grid, owned through a unique_ptr, and gives each a numbered title; rowCount, data and grid hand
 * those sheets to views. Each call to setSheets replaces every sheet inside one model reset.
 */
#include "screens/forecast/life_sheet_model.h"

#include "i18n/i18n.h"
#include "screens/forecast/forecast_view_model.h"

using namespace Qt::StringLiterals;

LifeSheetModel::LifeSheetModel(QObject *parent) : QAbstractListModel(parent) {}

LifeSheetModel::~LifeSheetModel() = default;

void LifeSheetModel::setSheets(const QList<ForecastGrid> &sheets)
{
    beginResetModel();
    // The old maps go after the reset, once no view holds them.
    std::vector<Sheet> old = std::exchange(m_sheets, {});
    // Pre-increment numbers sheets from 1, so the first grid is titled "Sheet 1 · <label>".
    int number = 0;
    for (const ForecastGrid &grid : sheets) {
        QStringList columns;
        for (const QString &year : grid.columns)
            columns.append(ForecastViewModel::yearColumn(year));
        auto map = std::make_unique<HeatmapModel>();
        // The map gets both the shown column heads and the raw years of the grid.
        map->setGrid(grid, columns, grid.columns);
        m_sheets.push_back({t(u"Sheet"_s) + u' ' + QString::number(++number) + u" · "_s + grid.label, std::move(map)});
    }
    endResetModel();
}

HeatmapModel *LifeSheetModel::grid(int row) const
{
    // Any row out of range, negative ones included, gives null instead of indexing the vector.
    return row >= 0 && size_t(row) < m_sheets.size() ? m_sheets[size_t(row)].grid.get() : nullptr;
}

int LifeSheetModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: only the invisible root has rows.
    return parent.isValid() ? 0 : int(m_sheets.size());
}

QVariant LifeSheetModel::data(const QModelIndex &index, int role) const
{
    // checkIndex keeps the row within m_sheets before it is used as an index.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Sheet &s = m_sheets[size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
    case TitleRole:
        return s.title;
    case GridRole:
        return QVariant::fromValue(s.grid.get());
    default:
        return {};
    }
}

QHash<int, QByteArray> LifeSheetModel::roleNames() const
{
    return {{TitleRole, "title"}, {GridRole, "grid"}};
}
