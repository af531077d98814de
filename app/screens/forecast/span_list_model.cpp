#include "screens/forecast/span_list_model.h"

#include "i18n/i18n.h"

// Three segments, Month, Year and 50 years, each a translation key with an icon name.
SpanListModel::SpanListModel(QObject *parent)
    : NavEntryModel({{tKey("Month"), "calendar_view_month"}, {tKey("Year"), "calendar_today"},
                     {tKey("50 years"), "timeline"}},
                    parent)
{
}
