/*
 * Composes the Kalvora page from a reading document. The kalvoraview functions turn members,
 * charts, accuracy flags and business alignment into translated texts and colours.
 * KalvoraViewModel::rebuild runs them over the whole document and fills the collective card,
 * accuracy banner, member cards, Vaastu findings, paragraphs, AI facts and business card, then
 * emits changed once. rebuild runs at construction, on a new reading, on the reading's
 * documentChanged and on a language change, resetting each part first.
 */
#include "screens/kalvora/kalvora_view_model.h"

#include "api/reading_document.h"
#include "i18n/i18n.h"
#include "i18n/i18n_state.h"
#include "reading/cell_names.h"
#include "reading/reading_model.h"
#include "theme/score_colours.h"

using namespace Qt::StringLiterals;

namespace kalvoraview {

namespace {

QString translatedList(const QStringList &items)
{
    QStringList out;
    out.reserve(items.size());
    // Each item is translated on its own, then joined as "a, b, c".
    for (const QString &item : items)
        out << t(item);
    return out.join(u", "_s);
}

// The birth star arrives as "<star>, pada <n>" in English (the service
// writes its own languages itself); both words are looked up so that the
// line reads in the shown language. Anything else is shown as sent.
QString shownNakshatra(const QString &sent)
{
    static const QString marker = u", pada "_s;
    // The last marker is used, so a star name that itself holds ", pada " stays whole; a marker at
    // 0 leaves no star, so the whole text is translated as sent.
    const qsizetype at = sent.lastIndexOf(marker);
    if (at <= 0)
        return t(sent);
    // For example, "Rohini, pada 2" becomes the translated "Rohini", ", ", the translated "pada",
    // a space and "2".
    return t(sent.left(at)) + u", "_s + t(u"pada"_s) + u" "_s + sent.mid(at + marker.size());
}

} // namespace

QString periodText(const Score &now, const Score &astro)
{
    // For example, now 28 against astro 25 gives "28/40 ↑"; equal values give no arrow.
    QString text = now.text + u"/40"_s;
    // astro.value is 0 when the astro total is absent.
    if (now.value > astro.value)
        text += u" ↑"_s;
    else if (now.value < astro.value)
        text += u" ↓"_s;
    return text;
}

QList<ChartLine> chartLines(const MemberResult &member)
{
    QList<ChartLine> lines;
    // Without a chart the member shows a single grey line: the sun sign, marked as an estimate.
    if (!member.chart) {
        lines.append({t(u"Sun"_s), t(member.sign) + u" ("_s + t(u"est."_s) + u")"_s, scorecolours::grey()});
        return lines;
    }
    const Chart &c = *member.chart;
    lines.append({t(u"Lagna"_s), t(c.lagna), {}});
    lines.append({t(u"Moon"_s), t(c.moonSign), {}});
    // From here on a line is added only when its part is present, so the order holds but lines may
    // be missing.
    if (!c.nakshatra.isEmpty())
        lines.append({t(u"Nakshatra"_s), shownNakshatra(c.nakshatra), {}});
    if (!c.nadi.isEmpty())
        lines.append({t(u"Nadi"_s), t(c.nadi) + u" ("_s + t(c.dosha) + u")"_s, {}});
    if (!c.mahadasha.isEmpty())
        lines.append({t(u"Dasha"_s), t(c.mahadasha), {}});
    if (!c.yogakaraka.isEmpty())
        lines.append({t(u"Yogakaraka"_s), translatedList(c.yogakaraka), scorecolours::green()});
    if (!c.yogas.isEmpty())
        lines.append({u"✦ "_s + t(u"Yogas"_s), translatedList(c.yogas), scorecolours::violet()});
    if (!c.atmakaraka.isEmpty())
        lines.append({t(u"AK"_s), t(c.atmakaraka), {}});
    if (!c.vargottama.isEmpty())
        lines.append({t(u"Vargottama"_s), translatedList(c.vargottama), scorecolours::green()});
    if (!c.vargaBala.isEmpty()) {
        QStringList items;
        // Each varga pair reads as its translated name, a space, and the second part as sent.
        for (const auto &[first, second] : c.vargaBala)
            items << t(first) + u' ' + second;
        lines.append({t(u"Varga-bala"_s), items.join(u", "_s), scorecolours::amber()});
    }
    if (c.manglik)
        lines.append({t(u"Manglik"_s), t(u"Yes"_s), scorecolours::red()});
    // The period line appears only when the document has a current total.
    if (c.nowTotal.present)
        lines.append({t(u"This period"_s), periodText(c.nowTotal, c.astroTotal), scorecolours::cyan()});
    return lines;
}

Accuracy accuracy(const FamilyResult &family)
{
    Accuracy a;
    // All members charted gives green, some gives amber, none gives grey; the texts stay English
    // keys and are translated in rebuild.
    if (family.allChart) {
        a.color = scorecolours::green();
        a.astro = QString::fromUtf8(tKey("Astro: computed from full Vedic birth charts (Swiss Ephemeris)."));
    } else if (family.anyChart) {
        a.color = scorecolours::amber();
        a.astro
            = QString::fromUtf8(tKey("Astro: some members use full charts; others are sun-sign estimates. "
                                     "Add birth time + city for all."));
    } else {
        a.color = scorecolours::grey();
        a.astro = QString::fromUtf8(
            tKey("Astro: sun-sign estimate. Add each birth time + city for an accurate Vedic chart."));
    }
    // Vaastu follows the same all, some or none split, with no colour of its own.
    if (family.allVaastu)
        a.vaastu = QString::fromUtf8(tKey("Vaastu: scored from each member’s home + work premises."));
    else if (family.anyVaastu)
        a.vaastu = QString::fromUtf8(
            tKey("Vaastu: some members scored from premises; others use a birth-number estimate."));
    else
        a.vaastu
            = QString::fromUtf8(tKey("Vaastu: birth-number estimate. Add each member’s home + work premises "
                                     "for a real premises-based score."));
    return a;
}

bool showsTip(const AlignmentLine &line)
{
    return !line.aligned && !line.tip.isEmpty();
}

QString businessHead(const BusinessAlignment &business)
{
    return t(u"aligned to"_s) + u' ' + business.head + u" — "_s + t(u"lucky numbers"_s) + u' '
        + business.luckyNumbers;
}

} // namespace kalvoraview

KalvoraViewModel::KalvoraViewModel(QObject *parent) : QObject(parent)
{
    connect(&I18n::instance(), &I18n::langChanged, this, &KalvoraViewModel::rebuild);
    rebuild();
}

void KalvoraViewModel::setReading(ReadingModel *reading)
{
    if (m_reading == reading)
        return;
    if (m_reading)
        disconnect(m_reading, nullptr, this, nullptr);
    m_reading = reading;
    if (m_reading)
        connect(m_reading, &ReadingModel::documentChanged, this, &KalvoraViewModel::rebuild);
    Q_EMIT readingChanged();
    rebuild();
}

void KalvoraViewModel::rebuild()
{
    const ReadingDocument doc = m_reading ? m_reading->document() : ReadingDocument();
    const FamilyResult fam = doc.family();

    // The collective card.
    m_collective = {};
    // The ring colour comes from the collective total's value; its text goes into bandLine.
    m_collective.color = scorecolours::totalColour(fam.collectiveTotal.value);
    m_collective.avg = fam.collectiveAvg.text;
    m_collective.bandLine = t(fam.collectiveBand) + u" · "_s + fam.collectiveTotal.text + u"/40"_s;
    m_collective.note = t(fam.collectiveNote);
    // Collective tags follow the document's own pillar list.
    for (const QString &pillar : fam.pillars) {
        m_collective.tags.append(QVariant::fromValue(
            ScoreTag{t(pillar) + u": "_s + fam.collectiveOverall.value(pillar).text + u"/10"_s,
                     scorecolours::pillarColour(pillar)}));
    }

    const kalvoraview::Accuracy acc = kalvoraview::accuracy(fam);
    m_accuracy = {
        acc.color,
        u"✨ "_s + t(acc.astro),
        u"🧭 "_s + t(acc.vaastu),
        u"🔮 "_s + t(u"Nadi Jyotish is on hold — not counted until real palm-leaf data is available."_s),
    };

    QList<MemberCardModel::Card> cards;
    QList<VaastuModel::Member> vaastu;
    for (const MemberResult &m : fam.members) {
        // The pillars start empty and are filled below.
        MemberCardModel::Card card{m.name,
                                   m.total.text + u"/40"_s,
                                   scorecolours::totalColour(m.total.value),
                                   t(m.band) + u" — "_s + t(m.note),
                                   m.vaastuPremise,
                                   {},
                                   kalvoraview::chartLines(m)};
        const QString overAll = t(u"Over All"_s);
        // Member cards use the fixed scorecolours pillar list, not the document's, so every card
        // shows the same pillars in the same order.
        for (const QString &pillar : scorecolours::pillars()) {
            const qint64 score = m.overall.value(pillar).whole;
            card.pillars.append(PillarScore{pillar, scorecolours::pillarIcon(pillar),
                                            scorecolours::pillarColour(pillar), int(score), t(pillar),
                                            cellnames::score(m.name, pillar, overAll, score)});
        }
        cards.append(card);
        // Only members with findings get a Vaastu row, so hasVaastu is true exactly when at least
        // one member has findings.
        if (!m.vaastuDoshas.isEmpty()) {
            VaastuModel::Member member{u"🧭 "_s + m.name, {}};
            for (const VaastuFinding &f : m.vaastuDoshas) {
                // The head ends with ". " so the remedy follows it as a new sentence in the styled
                // text.
                const QString head = t(f.slot) + u" · "_s + t(f.where) + u". "_s;
                const QString remedy = u"🪔 "_s + f.remedy;
                // Styled text: the service's words are escaped.
                member.findings.append(
                    {head, remedy,
                     u"<b><font color=\"%1\">%2</font></b>%3"_s.arg(scorecolours::red().name(QColor::HexRgb),
                                                                    head.toHtmlEscaped(), remedy.toHtmlEscaped())});
            }
            vaastu.append(member);
        }
    }
    m_members.setCards(std::move(cards));
    m_vaastu.setMembers(std::move(vaastu));

    m_paras = doc.reading();
    m_aiFacts = doc.aiFacts();

    m_business = {};
    const std::optional<BusinessAlignment> biz = doc.business();
    // Without a business part the card stays as reset: no head, no lines.
    m_hasBusiness = biz.has_value();
    if (biz) {
        m_business.head = kalvoraview::businessHead(*biz);
        for (const AlignmentLine &line : biz->sections) {
            // Aligned lines get a green check tag and no tip; the others get an amber warning tag
            // and their tip, if any.
            m_business.lines.append(QVariant::fromValue(AlignmentRow{
                line.icon + u' ' + t(line.label) + u':',
                line.value + u" → "_s + t(u"root"_s) + u' ' + line.root,
                line.aligned,
                line.aligned ? u"✓ "_s + t(u"Aligned"_s) : u"! "_s + t(u"Needs alignment"_s),
                line.aligned ? scorecolours::green() : scorecolours::amber(),
                kalvoraview::showsTip(line) ? line.tip : QString(),
            }));
        }
    }
    // One signal after every part is rebuilt, so views never see a half-built page.
    Q_EMIT changed();
}
