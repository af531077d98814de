#include "tab_list_model.h"

#include "i18n/i18n.h"

TabListModel::TabListModel(QObject *parent)
    : NavEntryModel({{tKey("Family"), "groups"}, {tKey("Kalvora"), "auto_awesome"}, {tKey("Forecast"), "calendar_month"}},
                    parent)
{
}
