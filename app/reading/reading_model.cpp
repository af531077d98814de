#include "reading/reading_model.h"

#include "i18n/i18n_state.h"
#include "reading/matrix_model.h"

#include <QVariantList>

using namespace Qt::StringLiterals;

namespace {

QVariantList cellList(const QList<ForecastCell> &cells)
{
    QVariantList out;
    out.reserve(cells.size());
    for (const ForecastCell &c : cells) {
        out.append(
            QVariantMap{{u"score"_s, c.s.whole}, {u"text"_s, c.s.text}, {u"cell"_s, QVariant::fromValue(c)}});
    }
    return out;
}

QVariantMap series(const QList<ForecastCell> &cells, const Score &avg)
{
    return {{u"cells"_s, cellList(cells)}, {u"avg"_s, avg.text}};
}

} // namespace

ReadingModel::ReadingModel(QObject *parent) : QObject(parent)
{
    connect(&I18n::instance(), &I18n::langChanged, this, &ReadingModel::textsChanged);
}

void ReadingModel::setDocument(ReadingDocument document)
{
    m_doc = std::move(document);
    m_family.reset();
    Q_EMIT documentChanged();
    Q_EMIT textsChanged();
}

void ReadingModel::setJson(const QString &json)
{
    setDocument(ReadingDocument(jsonread::parse(json.toUtf8())));
}

bool ReadingModel::readable(const QString &section) const
{
    const auto s = ReadingDocument::sectionNamed(section);
    return s && m_doc.readable(*s);
}

const FamilyResult &ReadingModel::family() const
{
    if (!m_family)
        m_family = m_doc.family();
    return *m_family;
}

QVariantMap ReadingModel::matrix() const
{
    return matrixmodel::build(family());
}

QVariant ReadingModel::pillarHelp() const
{
    return QVariant::fromValue(m_doc.pillarHelp());
}

QVariantMap ReadingModel::gridVariant(const ForecastGrid &grid)
{
    QVariantList rows;
    for (const ForecastRow &row : grid.rows) {
        QVariantMap r = series(row.cells, row.avg);
        r.insert(u"name"_s, row.name);
        rows.append(r);
    }
    return {
        {u"columns"_s, grid.columns},
        {u"rows"_s, rows},
        {u"medini"_s, grid.mediniCells ? QVariant(series(*grid.mediniCells, grid.mediniAvg)) : QVariant()},
        {u"collective"_s, series(grid.collectiveCells, grid.collectiveAvg)},
        {u"year"_s, grid.year},
        {u"label"_s, grid.label}};
}

QVariantMap ReadingModel::month() const
{
    return gridVariant(m_doc.month());
}

QVariantMap ReadingModel::year() const
{
    return gridVariant(m_doc.year());
}

QVariantMap ReadingModel::life() const
{
    const LifeForecast lf = m_doc.life();
    QVariantList sheets;
    for (const ForecastGrid &g : lf.sheets)
        sheets.append(gridVariant(g));
    return {{u"start"_s, lf.start}, {u"end"_s, lf.end}, {u"sheets"_s, sheets}};
}
