#include "reading/matrix_model.h"

#include "i18n/i18n.h"
#include "reading/cell_names.h"
#include "theme/score_colours.h"
#include "utils/variant_list.h"

using namespace Qt::StringLiterals;

namespace {

// The disciplines the service names; they are translated through t() when
// shown and listed here so that the catalogue carries them.
[[maybe_unused]] constexpr const char *knownDisciplines[]
    = {tKey("Numerology"), tKey("Astrology"), tKey("Vaastu")};

// The label of a score row: the pillar, under the group's name on the
// group's first row (the Over All group's name in rose).
QString labelHtml(const QString &group, bool overall, const QString &label)
{
    if (group.isEmpty())
        return label.toHtmlEscaped();
    const QString open = overall ? u"<b><font color=\"%1\">"_s.arg(scorecolours::rose().name()) : u"<b>"_s;
    const QString close = overall ? u"</font></b>"_s : u"</b>"_s;
    return open + group.toHtmlEscaped() + close + u"<br>"_s + label.toHtmlEscaped();
}

MatrixModel::Row scoreRow(const QString &pillar, const QString &group, bool overall, const QString &scope,
                          QList<qint64> scores, qint64 collective, const QStringList &names)
{
    MatrixModel::Row r;
    r.kind = MatrixModel::ScoreRow;
    r.pillar = pillar;
    r.label = t(pillar);
    r.labelHtml = labelHtml(group, overall, r.label);
    r.group = group;
    r.overall = overall;
    r.scope = scope;
    r.scores = std::move(scores);
    r.collective = collective;
    for (qsizetype i = 0; i < r.scores.size() && i < names.size(); ++i)
        r.cellNames.append(cellnames::score(names.at(i), pillar, scope, r.scores.at(i)));
    r.cellNames.append(cellnames::score(t(u"Collective"_s), pillar, scope, collective));
    return r;
}

} // namespace

MatrixModel::MatrixModel(QObject *parent) : QAbstractListModel(parent) {}

void MatrixModel::setFamily(const FamilyResult &family)
{
    QStringList names;
    for (const MemberResult &m : family.members)
        names.append(m.name);

    QList<Row> rows;
    Row header;
    header.kind = HeaderRow;
    header.label = t(u"Discipline"_s);
    header.names = names;
    header.collectiveLabel = t(u"Collective"_s);
    rows.append(header);

    for (const QString &d : family.disciplines) {
        const QString scope = t(d);
        for (qsizetype k = 0; k < family.pillars.size(); ++k) {
            const QString &p = family.pillars.at(k);
            QList<qint64> scores;
            for (const MemberResult &m : family.members)
                scores.append(m.disc.value(d).value(p).whole);
            rows.append(scoreRow(p, k == 0 ? scope : QString(), false, scope, scores,
                                 family.collectiveMatrix.value(d).value(p).whole, names));
        }
        if (!family.pillars.isEmpty())
            rows.append(Row{});
    }

    const QString overAll = t(u"Over All"_s);
    for (qsizetype k = 0; k < family.pillars.size(); ++k) {
        const QString &p = family.pillars.at(k);
        QList<qint64> scores;
        for (const MemberResult &m : family.members)
            scores.append(m.overall.value(p).whole);
        rows.append(scoreRow(p, k == 0 ? overAll : QString(), true, overAll, scores,
                             family.collectiveOverall.value(p).whole, names));
    }

    Row total;
    total.kind = TotalRow;
    total.label = t(u"Total"_s) + u" (/40)"_s;
    for (const MemberResult &m : family.members)
        total.totals.append(MatrixTotal{m.total.text, scorecolours::totalColour(m.total.value)});
    total.collectiveTotal = family.collectiveTotal.text;
    rows.append(total);

    QList<PillarKey> legend;
    for (const QString &p : family.pillars)
        legend.append(PillarKey{p, t(p), scorecolours::pillarColour(p)});

    beginResetModel();
    m_rows = std::move(rows);
    m_members = names;
    m_legend = std::move(legend);
    endResetModel();
    Q_EMIT familyChanged();
}

QVariantList MatrixModel::legend() const
{
    return variantList(m_legend);
}

QString MatrixModel::note() const
{
    return t(u"Deeper shade = stronger score. Tap any score for its reading, remedy and do’s & don’ts."_s);
}

QString MatrixModel::collectiveWho() const
{
    return t(u"Collective"_s);
}

QList<int> MatrixModel::scoreRows() const
{
    QList<int> rows;
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        if (m_rows.at(i).kind == ScoreRow)
            rows.append(int(i));
    }
    return rows;
}

QList<int> MatrixModel::scoreRowLengths() const
{
    return QList<int>(scoreRows().size(), int(m_members.size()) + 1);
}

MatrixCell MatrixModel::cell(int row, int column) const
{
    if (row < 0 || row >= m_rows.size() || m_rows.at(row).kind != ScoreRow || column < 0
        || column > m_members.size())
        return {};
    const Row &r = m_rows.at(row);
    const bool family = column == m_members.size();
    return MatrixCell{r.pillar, int(family ? r.collective : r.scores.value(column)), r.scope,
                      family ? collectiveWho() : m_members.at(column), r.cellNames.value(column)};
}

int MatrixModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant MatrixModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row &r = m_rows.at(index.row());
    switch (role) {
    case KindRole:
        return int(r.kind);
    case Qt::DisplayRole:
    case LabelRole:
        return r.label;
    case LabelHtmlRole:
        return r.labelHtml;
    case PillarRole:
        return r.pillar;
    case GroupRole:
        return r.group;
    case OverallRole:
        return r.overall;
    case ScopeRole:
        return r.scope;
    case ScoresRole: {
        QVariantList scores;
        scores.reserve(r.scores.size());
        for (qint64 s : r.scores)
            scores.append(s);
        return scores;
    }
    case CollectiveRole:
        return r.collective;
    case NamesRole:
        return r.names;
    case CollectiveLabelRole:
        return r.collectiveLabel;
    case TotalsRole:
        return variantList(r.totals);
    case CollectiveTotalRole:
        return r.collectiveTotal;
    case CellNamesRole:
        return r.cellNames;
    default:
        return {};
    }
}

QHash<int, QByteArray> MatrixModel::roleNames() const
{
    return {{KindRole, "kind"},
            {LabelRole, "label"},
            {LabelHtmlRole, "labelHtml"},
            {PillarRole, "pillar"},
            {GroupRole, "group"},
            {OverallRole, "overall"},
            {ScopeRole, "scope"},
            {ScoresRole, "scores"},
            {CollectiveRole, "collective"},
            {NamesRole, "names"},
            {CollectiveLabelRole, "collectiveLabel"},
            {TotalsRole, "totals"},
            {CollectiveTotalRole, "collectiveTotal"},
            {CellNamesRole, "cellNames"}};
}
