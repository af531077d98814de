#include "screens/forecast/span_list_model.h"

#include "i18n/i18n.h"
#include "i18n/i18n_state.h"

using namespace Qt::StringLiterals;

namespace {

struct Segment {
    const char *label;
    const char16_t *icon;
};

constexpr Segment kSegments[] = {
    {tKey("Month"), u"calendar_view_month"},
    {tKey("Year"), u"calendar_today"},
    {tKey("50 years"), u"timeline"},
};

} // namespace

SpanListModel::SpanListModel(QObject *parent) : QAbstractListModel(parent)
{
    connect(&I18n::instance(), &I18n::langChanged, this, [this] {
        Q_EMIT dataChanged(index(0), index(rowCount() - 1), {LabelRole});
    });
}

int SpanListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(std::size(kSegments));
}

QVariant SpanListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Segment &s = kSegments[index.row()];
    switch (role) {
    case Qt::DisplayRole:
    case LabelRole:
        return t(QString::fromUtf8(s.label));
    case IconNameRole:
        return QString::fromUtf16(s.icon);
    default:
        return {};
    }
}

QHash<int, QByteArray> SpanListModel::roleNames() const
{
    return {{LabelRole, "label"}, {IconNameRole, "iconName"}};
}
