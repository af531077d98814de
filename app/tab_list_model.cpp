#include "tab_list_model.h"

#include "i18n/i18n.h"
#include "i18n/i18n_state.h"

#include <array>

namespace {

struct TabEntry
{
    const char *label; // English, translated when read
    const char *icon;
};

// In the order of KalvoraApp::Tab.
constexpr std::array<TabEntry, 3> kTabs = {{
    {tKey("Family"), "groups"},
    {tKey("Kalvora"), "auto_awesome"},
    {tKey("Forecast"), "calendar_month"},
}};

} // namespace

TabListModel::TabListModel(QObject *parent) : QAbstractListModel(parent)
{
    connect(&I18n::instance(), &I18n::langChanged, this, [this] {
        Q_EMIT dataChanged(index(0), index(rowCount() - 1), {LabelRole});
    });
}

int TabListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(kTabs.size());
}

QVariant TabListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const TabEntry &tab = kTabs.at(size_t(index.row()));
    switch (role) {
    case LabelRole:
        return t(QString::fromUtf8(tab.label));
    case IconNameRole:
        return QString::fromLatin1(tab.icon);
    default:
        return {};
    }
}

QHash<int, QByteArray> TabListModel::roleNames() const
{
    return {{LabelRole, QByteArrayLiteral("label")}, {IconNameRole, QByteArrayLiteral("iconName")}};
}

QStringList TabListModel::labels() const
{
    QStringList list;
    for (const TabEntry &tab : kTabs)
        list.append(t(QString::fromUtf8(tab.label)));
    return list;
}
