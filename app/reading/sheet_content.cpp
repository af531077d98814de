#include "reading/sheet_content.h"

#include "i18n/i18n.h"
#include "theme/score_colours.h"
#include "utils/variant_list.h"

#include <QColor>

using namespace Qt::StringLiterals;

namespace sheets {

SheetContent pillarSheet(const PillarHelp &help, const QString &pillar, qint64 score, const QString &scope,
                         const QString &who)
{
    const QHash<QString, QString> advice = help.advice.value(pillar);
    const QString key = scorecolours::bandKey(score);
    const QString name = t(pillar);

    SheetContent c;
    c.band = help.labels.value(key);
    c.why = scorecolours::whyText(help.why, name, score, c.band);
    c.title = scorecolours::sheetTitle(name, who, scope);
    c.score = QString::number(score);
    c.predict = advice.value(key);
    c.doText = advice.value(u"do"_s);
    c.dont = advice.value(u"dont"_s);
    c.remedy = advice.value(u"remedy"_s);
    c.readingLabel = u"Reading"_s;
    return c;
}

SheetContent forecastSheet(const ForecastCell &cell, const QString &title)
{
    SheetContent c;
    c.title = title;
    c.band = cell.band.isEmpty() ? QString() : t(cell.band);
    c.score = cell.s.present ? cell.s.text : u"0"_s;
    c.why = cell.why;
    c.predict = cell.predict;
    c.doText = cell.doText;
    c.dont = cell.dont;
    c.remedy = cell.remedy;
    return c;
}

QString scoreLine(const SheetContent &content)
{
    return content.band + u" · "_s + t(u"Score"_s) + u' ' + content.score + u"/10"_s;
}

QList<SheetRow> rows(const SheetContent &c)
{
    // The reading label is "Reading" or "Prediction"; both are listed so
    // that the catalogue carries them.
    const QString readingLabel = c.readingLabel == u"Reading"_s ? t(u"Reading"_s)
        : c.readingLabel == u"Prediction"_s                     ? t(u"Prediction"_s)
                                                                : t(c.readingLabel);
    const QList<SheetRow> all = {
        {u"why"_s, t(u"Why this shade"_s), c.why, QColor()},
        {u"predict"_s, readingLabel, c.predict, scorecolours::violet()},
        {u"do"_s, t(u"Do"_s), c.doText, scorecolours::green()},
        {u"dont"_s, t(u"Don't"_s), c.dont, scorecolours::red()},
        {u"remedy"_s, t(u"Remedy"_s), c.remedy, scorecolours::gold()},
    };
    QList<SheetRow> out;
    for (const SheetRow &row : all) {
        if (!row.text.isEmpty())
            out.append(row);
    }
    return out;
}

SheetView view(const SheetContent &content)
{
    SheetView v;
    v.title = content.title;
    v.scoreLine = scoreLine(content);
    v.rows = variantList(rows(content));
    v.back = t(u"Back"_s);
    return v;
}

} // namespace sheets
