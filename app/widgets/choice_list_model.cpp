/*
 * Exposes a list of Choice entries to QML views through label, value and italic roles, and to
 * plain views through the display role. setChoices swaps the whole list inside a model reset, so
 * views rebuild rather than track single rows.
 */
#include "widgets/choice_list_model.h"

ChoiceListModel::ChoiceListModel(QObject *parent) : QAbstractListModel(parent)
{
}

void ChoiceListModel::setChoices(QList<Choice> choices)
{
    // Equal lists skip the reset, so views are not rebuilt for nothing.
    if (choices == m_choices)
        return;
    beginResetModel();
    m_choices = std::move(choices);
    endResetModel();
}

int ChoiceListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_choices.size());
}

QVariant ChoiceListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Choice &choice = m_choices.at(index.row());
    switch (role) {
    case LabelRole:
    case Qt::DisplayRole:
        return choice.label;
    case ValueRole:
        return choice.value;
    case ItalicRole:
        return choice.italic;
    default:
        return {};
    }
}

QHash<int, QByteArray> ChoiceListModel::roleNames() const
{
    return {{LabelRole, "label"}, {ValueRole, "value"}, {ItalicRole, "italic"}};
}
