#include "screens/kalvora/kalvora_view_model.h"

#include "api/reading_document.h"
#include "i18n/i18n.h"
#include "i18n/i18n_state.h"
#include "reading/reading_model.h"
#include "theme/score_colours.h"

using namespace Qt::StringLiterals;

namespace {

// "" stands for the normal text colour.
QString colourName(const QColor &colour)
{
    return colour.isValid() ? colour.name(QColor::HexRgb) : QString();
}

} // namespace

namespace kalvoraview {

namespace {

QString translatedList(const QStringList &items)
{
    QStringList out;
    out.reserve(items.size());
    for (const QString &item : items)
        out << t(item);
    return out.join(u", "_s);
}

} // namespace

QString periodText(const Score &now, const Score &astro)
{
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
    if (!member.chart) {
        lines.append({t(u"Sun"_s), t(member.sign) + u" ("_s + t(u"est."_s) + u")"_s, scorecolours::grey()});
        return lines;
    }
    const Chart &c = *member.chart;
    lines.append({t(u"Lagna"_s), c.lagna, {}});
    lines.append({t(u"Moon"_s), c.moonSign, {}});
    if (!c.nakshatra.isEmpty())
        lines.append({t(u"Nakshatra"_s), c.nakshatra, {}});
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
        for (const auto &[first, second] : c.vargaBala)
            items << t(first) + u' ' + second;
        lines.append({t(u"Varga-bala"_s), items.join(u", "_s), scorecolours::amber()});
    }
    if (c.manglik)
        lines.append({t(u"Manglik"_s), t(u"Yes"_s), scorecolours::red()});
    if (c.nowTotal.present)
        lines.append({t(u"This period"_s), periodText(c.nowTotal, c.astroTotal), scorecolours::cyan()});
    return lines;
}

Accuracy accuracy(const FamilyResult &family)
{
    Accuracy a;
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
    const QColor band = scorecolours::totalColour(fam.collectiveTotal.value);
    QVariantList tags;
    for (const QString &pillar : fam.pillars) {
        tags.append(QVariantMap{
            {u"text"_s, t(pillar) + u": "_s + fam.collectiveOverall.value(pillar).text + u"/10"_s},
            {u"color"_s, colourName(scorecolours::pillarColour(pillar))}});
    }
    m_collective = {
        {u"color"_s, colourName(band)},
        {u"avg"_s, fam.collectiveAvg.text},
        {u"bandLine"_s, t(fam.collectiveBand) + u" · "_s + fam.collectiveTotal.text + u"/40"_s},
        {u"note"_s, t(fam.collectiveNote)},
        {u"tags"_s, tags},
    };

    const kalvoraview::Accuracy acc = kalvoraview::accuracy(fam);
    m_accuracy = {
        {u"color"_s, colourName(acc.color)},
        {u"astro"_s, u"✨ "_s + t(acc.astro)},
        {u"vaastu"_s, u"🧭 "_s + t(acc.vaastu)},
        {u"nadi"_s,
         u"🔮 "_s + t(u"Nadi Jyotish is on hold — not counted until real palm-leaf data is available."_s)},
    };

    m_members.clear();
    m_vaastu.clear();
    for (const MemberResult &m : fam.members) {
        QVariantList pillars;
        for (const QString &pillar : scorecolours::pillars()) {
            pillars.append(QVariantMap{{u"pillar"_s, pillar},
                                       {u"icon"_s, scorecolours::pillarIcon(pillar)},
                                       {u"color"_s, colourName(scorecolours::pillarColour(pillar))},
                                       {u"score"_s, m.overall.value(pillar).whole},
                                       {u"label"_s, t(pillar)}});
        }
        QVariantList lines;
        for (const kalvoraview::ChartLine &line : kalvoraview::chartLines(m)) {
            lines.append(QVariantMap{
                {u"label"_s, line.label}, {u"value"_s, line.value}, {u"color"_s, colourName(line.color)}});
        }
        m_members.append(QVariantMap{
            {u"name"_s, m.name},
            {u"total"_s, m.total.text + u"/40"_s},
            {u"color"_s, colourName(scorecolours::totalColour(m.total.value))},
            {u"bandLine"_s, t(m.band) + u" — "_s + t(m.note)},
            {u"premises"_s, m.vaastuPremise},
            {u"pillars"_s, pillars},
            {u"lines"_s, lines},
        });
        if (!m.vaastuDoshas.isEmpty()) {
            QVariantList findings;
            for (const VaastuFinding &f : m.vaastuDoshas) {
                const QString head = t(f.slot) + u" · "_s + t(f.where) + u". "_s;
                const QString remedy = u"🪔 "_s + f.remedy;
                // Styled text: the service's words are escaped.
                findings.append(QVariantMap{
                    {u"head"_s, head},
                    {u"remedy"_s, remedy},
                    {u"html"_s,
                     u"<b><font color=\"%1\">%2</font></b>%3"_s.arg(
                         colourName(scorecolours::red()), head.toHtmlEscaped(), remedy.toHtmlEscaped())}});
            }
            m_vaastu.append(QVariantMap{{u"name"_s, u"🧭 "_s + m.name}, {u"findings"_s, findings}});
        }
    }

    m_paras = doc.reading();
    m_aiFacts = doc.aiFacts();

    m_business.clear();
    if (const std::optional<BusinessAlignment> biz = doc.business()) {
        QVariantList lines;
        for (const AlignmentLine &line : biz->sections) {
            lines.append(QVariantMap{
                {u"title"_s, line.icon + u' ' + t(line.label) + u':'},
                {u"detail"_s, line.value + u" → "_s + t(u"root"_s) + u' ' + line.root},
                {u"aligned"_s, line.aligned},
                {u"tag"_s, line.aligned ? u"✓ "_s + t(u"Aligned"_s) : u"! "_s + t(u"Needs alignment"_s)},
                {u"tagColor"_s, colourName(line.aligned ? scorecolours::green() : scorecolours::amber())},
                {u"tip"_s, kalvoraview::showsTip(line) ? line.tip : QString()},
            });
        }
        m_business = {{u"head"_s, kalvoraview::businessHead(*biz)}, {u"lines"_s, lines}};
    }
    Q_EMIT changed();
}
