/*
 * A flat list model that hands Card values to QML by role. setCards swaps the whole list inside a
 * model reset, so views rebuild every row rather than seeing single insertions or removals.
 */
#include "screens/kalvora/member_card_model.h"

#include "utils/variant_list.h"


MemberCardModel::MemberCardModel(QObject *parent) : QAbstractListModel(parent) {}

void MemberCardModel::setCards(QList<Card> cards)
{
    beginResetModel();
    m_cards = std::move(cards);
    endResetModel();
}

int MemberCardModel::rowCount(const QModelIndex &parent) const
{
    // Flat list: any valid parent has no children.
    return parent.isValid() ? 0 : int(m_cards.size());
}

QVariant MemberCardModel::data(const QModelIndex &index, int role) const
{
    // Rejects out-of-range and child indices before at() can be reached.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Card &c = m_cards.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    // Plain views that ask for DisplayRole get the name.
    case NameRole:
        return c.name;
    case TotalRole:
        return c.total;
    case ColorRole:
        return c.color;
    case BandLineRole:
        return c.bandLine;
    case PremisesRole:
        return c.premises;
    case PillarsRole:
        // The pillar and line lists reach QML through variantList rather than as typed lists.
        return variantList(c.pillars);
    case LinesRole:
        return variantList(c.lines);
    default:
        return {};
    }
}

QHash<int, QByteArray> MemberCardModel::roleNames() const
{
    return {{NameRole, "name"},         {TotalRole, "total"},       {ColorRole, "color"},
            {BandLineRole, "bandLine"}, {PremisesRole, "premises"}, {PillarsRole, "pillars"},
            {LinesRole, "lines"}};
}
