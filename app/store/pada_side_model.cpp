#include "store/pada_side_model.h"

PadaSideModel::PadaSideModel(QObject *parent) : QAbstractListModel(parent)
{
}

PadaSideModel::~PadaSideModel() = default;

void PadaSideModel::setPadas(const QList<Meta::Pada> &padas)
{
    beginResetModel();
    m_padas = padas;
    // The old gate models go after the reset, when no view holds them any more.
    std::vector<std::unique_ptr<MetaItemModel>> old = std::move(m_gates);
    m_gates.clear();
    for (const Meta::Pada &pada : padas) {
        auto gates = std::make_unique<MetaItemModel>(this);
        gates->setItems(pada.gates);
        m_gates.push_back(std::move(gates));
    }
    endResetModel();
    for (auto &model : old)
        model.release()->deleteLater();
}

MetaItemModel *PadaSideModel::gates(int row) const
{
    return row >= 0 && row < int(m_gates.size()) ? m_gates[size_t(row)].get() : nullptr;
}

int PadaSideModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_padas.size());
}

QVariant PadaSideModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Meta::Pada &pada = m_padas.at(index.row());
    switch (role) {
    case SideRole:
        return pada.side;
    case SideNameRole:
    case Qt::DisplayRole:
        return pada.sideName;
    case GatesRole:
        return QVariant::fromValue(gates(index.row()));
    default:
        return {};
    }
}

QHash<int, QByteArray> PadaSideModel::roleNames() const
{
    return {{SideRole, "side"}, {SideNameRole, "sideName"}, {GatesRole, "gates"}};
}
