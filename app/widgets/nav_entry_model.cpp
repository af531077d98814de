#include "widgets/nav_entry_model.h"

#include "i18n/i18n.h"
#include "i18n/i18n_state.h"

NavEntryModel::NavEntryModel(QList<Entry> entries, QObject *parent)
    : QAbstractListModel(parent), m_entries(std::move(entries))
{
    connect(&I18n::instance(), &I18n::langChanged, this, [this] {
        Q_EMIT dataChanged(index(0), index(rowCount() - 1), {LabelRole});
    });
}

int NavEntryModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_entries.size());
}

QVariant NavEntryModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Entry &entry = m_entries.at(index.row());
    switch (role) {
    case LabelRole:
        return t(QString::fromUtf8(entry.label));
    case IconNameRole:
        return QString::fromLatin1(entry.icon);
    default:
        return {};
    }
}

QHash<int, QByteArray> NavEntryModel::roleNames() const
{
    return {{LabelRole, QByteArrayLiteral("label")}, {IconNameRole, QByteArrayLiteral("iconName")}};
}

QStringList NavEntryModel::labels() const
{
    QStringList list;
    for (const Entry &entry : m_entries)
        list.append(t(QString::fromUtf8(entry.label)));
    return list;
}
