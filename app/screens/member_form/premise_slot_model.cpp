#include "screens/member_form/premise_slot_model.h"

PremiseSlotModel::PremiseSlotModel(QObject *parent) : QAbstractListModel(parent)
{
}

void PremiseSlotModel::setSlots(QList<PremiseSlot> entries)
{
    if (entries == m_slots)
        return;
    beginResetModel();
    m_slots = std::move(entries);
    endResetModel();
}

void PremiseSlotModel::setSlot(int row, const PremiseSlot &slot)
{
    if (row < 0 || row >= m_slots.size() || m_slots.at(row) == slot)
        return;
    m_slots[row] = slot;
    Q_EMIT dataChanged(index(row), index(row));
}

int PremiseSlotModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_slots.size());
}

QVariant PremiseSlotModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const PremiseSlot &slot = m_slots.at(index.row());
    switch (role) {
    case KeyRole:
        return slot.key;
    case LabelRole:
    case Qt::DisplayRole:
        return slot.label;
    case ValueRole:
        return slot.value;
    case ShownRole:
        return QVariant::fromValue(slot.shown);
    default:
        return {};
    }
}

QHash<int, QByteArray> PremiseSlotModel::roleNames() const
{
    return {{KeyRole, "key"}, {LabelRole, "label"}, {ValueRole, "value"}, {ShownRole, "shown"}};
}
