#include "screens/kalvora/vaastu_model.h"

#include "utils/variant_list.h"


VaastuModel::VaastuModel(QObject *parent) : QAbstractListModel(parent) {}

void VaastuModel::setMembers(QList<Member> members)
{
    beginResetModel();
    m_members = std::move(members);
    endResetModel();
}

int VaastuModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_members.size());
}

QVariant VaastuModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Member &m = m_members.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case NameRole:
        return m.name;
    case FindingsRole:
        return variantList(m.findings);
    default:
        return {};
    }
}

QHash<int, QByteArray> VaastuModel::roleNames() const
{
    return {{NameRole, "name"}, {FindingsRole, "findings"}};
}
