#include "store/meta_item_model.h"

MetaItemModel::MetaItemModel(QObject *parent) : QAbstractListModel(parent)
{
}

void MetaItemModel::setItems(QList<Meta::Item> items)
{
    beginResetModel();
    m_items = std::move(items);
    endResetModel();
}

int MetaItemModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_items.size());
}

QVariant MetaItemModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Meta::Item &item = m_items.at(index.row());
    switch (role) {
    case KeyRole:
        return item.first;
    case LabelRole:
    case Qt::DisplayRole:
        return item.second;
    default:
        return {};
    }
}

QHash<int, QByteArray> MetaItemModel::roleNames() const
{
    return {{KeyRole, "key"}, {LabelRole, "label"}};
}
