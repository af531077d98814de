#include "screens/member_form/city_filter_model.h"

#include "widgets/choice_list_model.h"

namespace {

// Lower case without accents, for matching what the user types.
QString folded(const QString &text)
{
    const QString decomposed = text.normalized(QString::NormalizationForm_D);
    QString out;
    out.reserve(decomposed.size());
    for (QChar c : decomposed) {
        if (c.category() != QChar::Mark_NonSpacing)
            out.append(c.toCaseFolded());
    }
    return out;
}

} // namespace

CityFilterModel::CityFilterModel(QObject *parent) : QSortFilterProxyModel(parent)
{
}

void CityFilterModel::setFilterText(const QString &text)
{
    if (text == m_filterText)
        return;
    m_filterText = text;
    m_needle = folded(text.trimmed());
    invalidateFilter();
    Q_EMIT filterTextChanged();
}

bool CityFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    if (m_needle.isEmpty())
        return true;
    const QString city
        = sourceModel()->index(sourceRow, 0, sourceParent).data(ChoiceListModel::ValueRole).toString();
    return !city.isEmpty() && folded(city).contains(m_needle);
}
