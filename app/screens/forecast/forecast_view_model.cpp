#include "screens/forecast/forecast_view_model.h"

#include "api/kalvora_service.h"
#include "i18n/i18n.h"
#include "i18n/i18n_state.h"
#include "theme/score_colours.h"

using namespace Qt::StringLiterals;

namespace {

// Indexed by month number - 1.
constexpr const char *kMonthAbbreviations[]
    = {tKey("Jan"), tKey("Feb"), tKey("Mar"), tKey("Apr"), tKey("May"), tKey("Jun"),
       tKey("Jul"), tKey("Aug"), tKey("Sep"), tKey("Oct"), tKey("Nov"), tKey("Dec")};

QVariantMap row(const QString &name, ForecastViewModel::SeriesKind kind, const QString &color,
                const QList<ForecastCell> &cells, const Score &avg)
{
    QVariantList out;
    out.reserve(cells.size());
    for (const ForecastCell &c : cells) {
        out.append(
            QVariantMap{{u"score"_s, c.s.whole}, {u"text"_s, c.s.text}, {u"cell"_s, QVariant::fromValue(c)}});
    }
    return {{u"name"_s, name},
            {u"kind"_s, int(kind)},
            {u"color"_s, color},
            {u"cells"_s, out},
            {u"avg"_s, avg.text}};
}

QString mediniName()
{
    return u"🌍 "_s + t(u"Cosmic weather (Medini)"_s);
}

QString collectiveName()
{
    return u"🌟 "_s + t(u"Collective Kalvora"_s);
}

} // namespace

ForecastViewModel::ForecastViewModel(QObject *parent)
    : QObject(parent), m_month(KalvoraService::thisMonth()), m_today(m_month)
{
    connect(&I18n::instance(), &I18n::langChanged, this, [this] {
        Q_EMIT textsChanged();
        Q_EMIT labelChanged();
        Q_EMIT cardsChanged();
    });
}

void ForecastViewModel::setSpan(Span span)
{
    if (span == m_span)
        return;
    m_span = span;
    Q_EMIT spanChanged();
    Q_EMIT labelChanged();
}

void ForecastViewModel::setMonth(const QString &month)
{
    if (month == m_month)
        return;
    m_month = month;
    Q_EMIT monthChanged();
    Q_EMIT labelChanged();
    // The month card's sheet titles name the screen's month.
    Q_EMIT cardsChanged();
}

void ForecastViewModel::setToday(const QString &today)
{
    if (today == m_today)
        return;
    m_today = today;
    Q_EMIT monthChanged();
}

QString ForecastViewModel::label() const
{
    return m_span == Month ? monthLabel(m_month) : m_month.left(4);
}

QVariantList ForecastViewModel::segments() const
{
    return {QVariantMap{{u"label"_s, t(u"Month"_s)}, {u"icon"_s, u"calendar_view_month"_s}},
            QVariantMap{{u"label"_s, t(u"Year"_s)}, {u"icon"_s, u"calendar_today"_s}},
            QVariantMap{{u"label"_s, t(u"50 years"_s)}, {u"icon"_s, u"timeline"_s}}};
}

QStringList ForecastViewModel::legendNotes() const
{
    return {mediniName() + u" — "_s + t(u"the shared sky over everyone that day."_s),
            collectiveName() + u" — "_s + t(u"the family’s combined day (violet)."_s)};
}

void ForecastViewModel::setDocument(ReadingModel *document)
{
    if (document == m_document)
        return;
    if (m_document)
        disconnect(m_document, nullptr, this, nullptr);
    m_document = document;
    if (m_document) {
        connect(m_document, &ReadingModel::documentChanged, this, &ForecastViewModel::cardsChanged);
        connect(m_document, &QObject::destroyed, this, &ForecastViewModel::cardsChanged);
    }
    Q_EMIT documentChanged();
    Q_EMIT cardsChanged();
}

void ForecastViewModel::previous()
{
    setMonth(KalvoraService::shiftMonth(m_month, -step(m_span)));
}

void ForecastViewModel::next()
{
    setMonth(KalvoraService::shiftMonth(m_month, step(m_span)));
}

void ForecastViewModel::goToday()
{
    setMonth(m_today);
}

int ForecastViewModel::step(Span span)
{
    return span == Month ? 1 : 12;
}

QString ForecastViewModel::monthLabel(const QString &month)
{
    bool ok = false;
    const int number = month.mid(5).toInt(&ok);
    if (!ok || number < 1 || number > 12)
        return month;
    return t(QString::fromUtf8(kMonthAbbreviations[number - 1])) + u' ' + month.left(4);
}

QString ForecastViewModel::yearColumn(const QString &year)
{
    return u"'"_s + year.mid(2);
}

QVariantList ForecastViewModel::series(const ForecastGrid &grid)
{
    QVariantList out;
    for (const ForecastRow &r : grid.rows)
        out.append(row(r.name, MemberRow, QString(), r.cells, r.avg));
    if (grid.mediniCells && !grid.mediniCells->isEmpty())
        out.append(
            row(mediniName(), MediniRow, scorecolours::cyan().name(), *grid.mediniCells, grid.mediniAvg));
    out.append(row(collectiveName(), CollectiveRow, scorecolours::rose().name(), grid.collectiveCells,
                   grid.collectiveAvg));
    return out;
}

QVariantMap ForecastViewModel::monthCard() const
{
    if (!m_document || !m_document->document().readable(ReadingDocument::Section::Month))
        return {{u"readable"_s, false}};
    const ForecastGrid grid = m_document->document().month();
    const QString label = monthLabel(m_month);
    QStringList titles;
    for (const QString &day : grid.columns)
        titles.append(t(u"Day"_s) + u' ' + day + u" · "_s + label);
    return {
        {u"readable"_s, true},
        {u"title"_s, t(u"One-Month Daily Forecast"_s) + u" · "_s + label},
        {u"columns"_s, grid.columns},
        {u"titles"_s, titles},
        {u"series"_s, series(grid)},
        {u"legend"_s,
         t(u"Brighter squares are stronger days; darker squares are lower-energy days. Plan important work "
           u"on bright days. Tap any square for the day’s reading, remedy and do’s & don’ts."_s)}};
}

QVariantMap ForecastViewModel::yearCard() const
{
    if (!m_document || !m_document->document().readable(ReadingDocument::Section::Year))
        return {{u"readable"_s, false}};
    const ForecastGrid grid = m_document->document().year();
    QStringList columns;
    QStringList titles;
    for (const QString &name : grid.columns) {
        columns.append(t(name));
        titles.append(columns.last() + u' ' + grid.year);
    }
    return {{u"readable"_s, true},
            {u"title"_s, t(u"One-Year Monthly Forecast"_s) + u" · "_s + grid.year},
            {u"columns"_s, columns},
            {u"titles"_s, titles},
            {u"series"_s, series(grid)},
            {u"legend"_s,
             t(u"Each column is a month of the year. Brighter months are stronger; darker months are "
               u"lower-energy. Tap any square for the month’s reading, remedy and do’s & don’ts."_s)}};
}

QVariantMap ForecastViewModel::lifeCard() const
{
    if (!m_document || !m_document->document().readable(ReadingDocument::Section::Life))
        return {{u"readable"_s, false}};
    const LifeForecast life = m_document->document().life();
    QVariantList sheets;
    int number = 0;
    for (const ForecastGrid &grid : life.sheets) {
        QStringList columns;
        for (const QString &year : grid.columns)
            columns.append(yearColumn(year));
        sheets.append(QVariantMap{
            {u"title"_s, t(u"Sheet"_s) + u' ' + QString::number(++number) + u" · "_s + grid.label},
            {u"columns"_s, columns},
            {u"titles"_s, grid.columns},
            {u"series"_s, series(grid)}});
    }
    return {
        {u"readable"_s, true},
        {u"heading"_s, u"🔭 "_s + t(u"50-Year Life Forecast"_s) + u" · "_s + life.start + u"–"_s + life.end},
        {u"legend"_s,
         t(u"Four sheets of twelve years each. Each column is a whole year, scored from the numerology "
           u"personal-year cycle and the shared sky. Tap any square for the year’s reading, remedy and "
           u"do’s & don’ts."_s)},
        {u"sheets"_s, sheets}};
}
