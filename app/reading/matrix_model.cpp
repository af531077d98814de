#include "reading/matrix_model.h"

#include "i18n/i18n.h"
#include "theme/score_colours.h"

#include <QVariantList>

using namespace Qt::StringLiterals;

namespace matrixmodel {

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

QVariantMap scoreRow(const QString &pillar, const QString &group, bool overall, const QString &scope,
                     QVariantList scores, qint64 collective)
{
    const QString label = t(pillar);
    return {{u"kind"_s, u"score"_s},      {u"pillar"_s, pillar},
            {u"label"_s, label},          {u"labelHtml"_s, labelHtml(group, overall, label)},
            {u"group"_s, group},          {u"overall"_s, overall},
            {u"scope"_s, scope},          {u"scores"_s, scores},
            {u"collective"_s, collective}};
}

} // namespace

QVariantMap build(const FamilyResult &family)
{
    QVariantList names;
    for (const MemberResult &m : family.members)
        names.append(m.name);

    QVariantList rows;
    rows.append(QVariantMap{{u"kind"_s, u"header"_s},
                            {u"label"_s, t(u"Discipline"_s)},
                            {u"names"_s, names},
                            {u"collectiveLabel"_s, t(u"Collective"_s)}});

    for (const QString &d : family.disciplines) {
        const QString scope = t(d);
        for (qsizetype k = 0; k < family.pillars.size(); ++k) {
            const QString &p = family.pillars.at(k);
            QVariantList scores;
            for (const MemberResult &m : family.members)
                scores.append(m.disc.value(d).value(p).whole);
            rows.append(scoreRow(p, k == 0 ? scope : QString(), false, scope, scores,
                                 family.collectiveMatrix.value(d).value(p).whole));
        }
        if (!family.pillars.isEmpty())
            rows.append(QVariantMap{{u"kind"_s, u"gap"_s}});
    }

    const QString overAll = t(u"Over All"_s);
    for (qsizetype k = 0; k < family.pillars.size(); ++k) {
        const QString &p = family.pillars.at(k);
        QVariantList scores;
        for (const MemberResult &m : family.members)
            scores.append(m.overall.value(p).whole);
        rows.append(scoreRow(p, k == 0 ? overAll : QString(), true, overAll, scores,
                             family.collectiveOverall.value(p).whole));
    }

    QVariantList totals;
    for (const MemberResult &m : family.members) {
        totals.append(
            QVariantMap{{u"text"_s, m.total.text}, {u"color"_s, scorecolours::totalColour(m.total.value)}});
    }
    rows.append(QVariantMap{{u"kind"_s, u"total"_s},
                            {u"label"_s, t(u"Total"_s) + u" (/40)"_s},
                            {u"totals"_s, totals},
                            {u"collective"_s, family.collectiveTotal.text}});

    QVariantList legend;
    for (const QString &p : family.pillars) {
        legend.append(
            QVariantMap{{u"pillar"_s, p}, {u"label"_s, t(p)}, {u"color"_s, scorecolours::pillarColour(p)}});
    }

    return {
        {u"members"_s, names},
        {u"rows"_s, rows},
        {u"legend"_s, legend},
        {u"collectiveWho"_s, t(u"Collective"_s)},
        {u"note"_s,
         t(u"Deeper shade = stronger score. Tap any score for its reading, remedy and do’s & don’ts."_s)}};
}

} // namespace matrixmodel
