#include "screens/forecast/forecast_view_model.h"

#include "api/kalvora_service.h"
#include "reading/heatmap_model.h"
#include "i18n/i18n.h"
#include "i18n/i18n_state.h"
#include "theme/score_colours.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Indexed by month number - 1.
constexpr const char *kMonthAbbreviations[]
    = {tKey("Jan"), tKey("Feb"), tKey("Mar"), tKey("Apr"), tKey("May"), tKey("Jun"),
       tKey("Jul"), tKey("Aug"), tKey("Sep"), tKey("Oct"), tKey("Nov"), tKey("Dec")};

// The same months in full, for what screen readers say.
constexpr const char *kMonthNames[]
    = {tKey("January"), tKey("February"), tKey("March"),     tKey("April"),   tKey("May"),      tKey("June"),
       tKey("July"),    tKey("August"),   tKey("September"), tKey("October"), tKey("November"), tKey("December")};

} // namespace

ForecastViewModel::ForecastViewModel(QObject *parent) : QObject(parent), m_month(KalvoraService::thisMonth())
{
    m_monthTurn.setSingleShot(true);
    connect(&m_monthTurn, &QTimer::timeout, this, [this] {
        Q_EMIT todayChanged();
        armMonthTurn();
    });
    armMonthTurn();
    connect(&I18n::instance(), &I18n::langChanged, this, [this] {
        Q_EMIT textsChanged();
        Q_EMIT labelChanged();
        rebuildCards();
    });
    rebuildCards();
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
    Q_EMIT todayChanged();
    Q_EMIT labelChanged();
    // The month card's sheet titles name the screen's month.
    rebuildCards();
}

QString ForecastViewModel::today() const
{
    return KalvoraService::monthAt(now());
}

void ForecastViewModel::setClock(Clock clock)
{
    m_clock = std::move(clock);
    Q_EMIT todayChanged();
    armMonthTurn();
}

QDateTime ForecastViewModel::now() const
{
    return m_clock ? m_clock() : QDateTime::currentDateTimeUtc();
}

void ForecastViewModel::armMonthTurn()
{
    // The month turns at midnight in India; the wait is capped so that a
    // clock set anew or a machine woken from sleep is noticed within the hour.
    const QDateTime at = now().toUTC();
    const QDate local = at.addSecs(KalvoraService::indiaOffsetSeconds).date();
    const QDate first = QDate(local.year(), local.month(), 1).addMonths(1);
    const QDateTime turn = QDateTime(first, QTime(0, 0), Qt::UTC).addSecs(-KalvoraService::indiaOffsetSeconds);
    constexpr qint64 hour = 60 * 60 * 1000;
    m_monthTurn.start(int(std::clamp<qint64>(at.msecsTo(turn) + 1000, 1000, hour)));
}

QString ForecastViewModel::label() const
{
    return m_span == Month ? monthLabel(m_month) : m_month.left(4);
}

QStringList ForecastViewModel::legendNotes() const
{
    return {HeatmapModel::mediniName() + u" — "_s + t(u"the shared sky over everyone that day."_s),
            HeatmapModel::collectiveName() + u" — "_s + t(u"the family’s combined day (violet)."_s)};
}

void ForecastViewModel::setDocument(ReadingModel *document)
{
    if (document == m_document)
        return;
    if (m_document)
        disconnect(m_document, nullptr, this, nullptr);
    m_document = document;
    if (m_document) {
        connect(m_document, &ReadingModel::documentChanged, this, &ForecastViewModel::rebuildCards);
        connect(m_document, &QObject::destroyed, this, &ForecastViewModel::rebuildCards);
    }
    Q_EMIT documentChanged();
    rebuildCards();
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
    setMonth(today());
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

void ForecastViewModel::rebuildCards()
{
    const ReadingDocument empty;
    // The QPointer is already null while the document is being destroyed.
    const ReadingDocument &doc = m_document ? m_document->document() : empty;

    m_monthCard = {};
    if (doc.readable(ReadingDocument::Section::Month)) {
        const ForecastGrid grid = doc.month();
        const QString label = monthLabel(m_month);
        QStringList titles;
        QStringList dates;
        const int number = m_month.mid(5).toInt();
        const QString monthName
            = number >= 1 && number <= 12 ? t(QString::fromUtf8(kMonthNames[number - 1])) : label;
        for (const QString &day : grid.columns) {
            titles.append(t(u"Day"_s) + u' ' + day + u" · "_s + label);
            dates.append(day + u' ' + monthName);
        }
        m_monthGrid.setGrid(grid, grid.columns, titles, dates);
        m_monthCard.readable = true;
        m_monthCard.title = t(u"One-Month Daily Forecast"_s) + u" · "_s + label;
        m_monthCard.legend
            = t(u"Brighter squares are stronger days; darker squares are lower-energy days. Plan important "
                u"work on bright days. Tap any square for the day’s reading, remedy and do’s & don’ts."_s);
    } else {
        m_monthGrid.clear();
    }
    m_monthCard.grid = &m_monthGrid;

    m_yearCard = {};
    if (doc.readable(ReadingDocument::Section::Year)) {
        const ForecastGrid grid = doc.year();
        QStringList columns;
        QStringList titles;
        for (const QString &name : grid.columns) {
            columns.append(t(name));
            titles.append(columns.last() + u' ' + grid.year);
        }
        m_yearGrid.setGrid(grid, columns, titles);
        m_yearCard.readable = true;
        m_yearCard.title = t(u"One-Year Monthly Forecast"_s) + u" · "_s + grid.year;
        m_yearCard.legend
            = t(u"Each column is a month of the year. Brighter months are stronger; darker months are "
                u"lower-energy. Tap any square for the month’s reading, remedy and do’s & don’ts."_s);
    } else {
        m_yearGrid.clear();
    }
    m_yearCard.grid = &m_yearGrid;

    m_lifeCard = {};
    if (doc.readable(ReadingDocument::Section::Life)) {
        const LifeForecast life = doc.life();
        m_lifeSheets.setSheets(life.sheets);
        m_lifeCard.readable = true;
        m_lifeCard.heading
            = u"🔭 "_s + t(u"50-Year Life Forecast"_s) + u" · "_s + life.start + u"–"_s + life.end;
        m_lifeCard.legend
            = t(u"Four sheets of twelve years each. Each column is a whole year, scored from the numerology "
                u"personal-year cycle and the shared sky. Tap any square for the year’s reading, remedy and "
                u"do’s & don’ts."_s);
    } else {
        m_lifeSheets.setSheets({});
    }
    m_lifeCard.sheets = &m_lifeSheets;
    Q_EMIT cardsChanged();
}
