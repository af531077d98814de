/*
 * Holds the fixed colours and the per-score shading rules of a reading. The four pillars live in
 * one table built on first use; pillars(), pillarColour() and pillarIcon() all read it, the last
 * two through an exact name match that falls back when the name is not found. Totals are banded at
 * 32, 24 and 16, scores at 8, 6 and 4, and cell shading is an opacity linear in the score, clamped
 * to 0..1.
 */
#include "theme/score_colours.h"

#include "i18n/i18n.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace scorecolours {

namespace {

// Takes the colour by value, so the caller's colour is left untouched; alpha outside 0..1 is
// clamped first.
QColor withAlpha(QColor c, qreal alpha)
{
    c.setAlphaF(float(std::clamp(alpha, 0.0, 1.0)));
    return c;
}

struct PillarEntry {
    QString name;
    QColor colour;
    QString icon;
};

const QList<PillarEntry> &pillarTable()
{
    // A function-local static, built once on first call; its order is the order pillars() reports.
    static const QList<PillarEntry> table = {
        {QString::fromUtf8(tKey("Health")), QColor(0x10, 0xB9, 0x81), u"favorite"_s},
        {QString::fromUtf8(tKey("Wealth")), QColor(0xCA, 0x8A, 0x04), u"savings"_s},
        {QString::fromUtf8(tKey("Relationship")), QColor(0xDB, 0x27, 0x77), u"groups"_s},
        {QString::fromUtf8(tKey("Spirituality")), QColor(0x7C, 0x3A, 0xED), u"self_improvement"_s},
    };
    return table;
}

const PillarEntry *pillarEntry(const QString &pillar)
{
    // Linear scan with an exact, case-sensitive comparison; the returned pointer points into the
    // static table and stays valid for the program's life.
    for (const PillarEntry &e : pillarTable()) {
        if (e.name == pillar)
            return &e;
    }
    return nullptr;
}

} // namespace

QColor violet()
{
    return QColor(0xA7, 0x8B, 0xFA);
}
QColor rose()
{
    return QColor(0xFB, 0x71, 0x85);
}
QColor green()
{
    return QColor(0x2B, 0xF0, 0xA0);
}
QColor lime()
{
    return QColor(0xA3, 0xE6, 0x35);
}
QColor amber()
{
    return QColor(0xFF, 0xB2, 0x3F);
}
QColor red()
{
    return QColor(0xFF, 0x4D, 0x6D);
}
QColor gold()
{
    return QColor(0xFB, 0xBF, 0x24);
}
QColor ink()
{
    return QColor(0x0F, 0x17, 0x2A);
}
QColor grey()
{
    return QColor(0x9E, 0x9E, 0x9E);
}
QColor cyan()
{
    return QColor(0x18, 0xFF, 0xFF);
}

const QStringList &pillars()
{
    // Built once from the same table, so it lists the same names in the same order.
    static const QStringList names = [] {
        QStringList out;
        for (const PillarEntry &e : pillarTable())
            out.append(e.name);
        return out;
    }();
    return names;
}

QColor pillarColour(const QString &pillar)
{
    const PillarEntry *e = pillarEntry(pillar);
    // An empty or unknown name gets violet.
    return e ? e->colour : violet();
}

QString pillarIcon(const QString &pillar)
{
    const PillarEntry *e = pillarEntry(pillar);
    return e ? e->icon : QString();
}

QColor totalColour(double total)
{
    // 16 gives amber and 15.99 red; these thresholds match totalBandName below, which
    // ScoreStyle::bands() relies on to pair each name with its colour.
    if (total >= 32)
        return green();
    if (total >= 24)
        return lime();
    if (total >= 16)
        return amber();
    return red(); // below 16, and a total that is not a number
}

QString totalBandName(double total)
{
    if (total >= 32)
        return QString::fromUtf8(tKey("Very strong"));
    if (total >= 24)
        return QString::fromUtf8(tKey("Favourable"));
    if (total >= 16)
        return QString::fromUtf8(tKey("Mixed"));
    return QString::fromUtf8(tKey("Challenging"));
}

qreal scoreCellOpacity(qint64 score)
{
    // Score 5 gives 0.545 and 10 gives 0.97; 11 and up clamp to 1, and -2 and below clamp to 0.
    return std::clamp(0.085 * double(score) + 0.12, 0.0, 1.0);
}

QColor scoreCellFill(qint64 score, const QString &pillar)
{
    return withAlpha(pillarColour(pillar), scoreCellOpacity(score));
}

QColor scoreCellNumber(qint64 score)
{
    return withAlpha(Qt::white, score < 6 ? 0.7 : 1.0);
}

int scoreCellWeight(bool strong)
{
    return strong ? 900 : 700;
}

qreal heatDepth(qint64 score)
{
    // An offset 0.06 lower than scoreCellOpacity: score 0 gives 0.06, score 10 gives 0.91.
    return std::clamp(0.085 * double(score) + 0.06, 0.0, 1.0);
}

QColor heatCellFill(qint64 score, bool collective)
{
    const qreal b = heatDepth(score);
    // Off the collective row score 10 gives white at 0.85 * 0.91, about 0.77.
    return collective ? withAlpha(violet(), b) : withAlpha(Qt::white, 0.85 * b);
}

QColor heatCellNumber(qint64 score, bool collective)
{
    if (score < 6)
        return withAlpha(Qt::white, 0.7);
    // QColor(Qt::white) gives both branches of the conditional the same type as ink().
    return collective ? QColor(Qt::white) : ink();
}

QString bandKey(qint64 score)
{
    // Negative scores fall through to "chall".
    if (score >= 8)
        return u"strong"_s;
    if (score >= 6)
        return u"fav"_s;
    if (score >= 4)
        return u"mixed"_s;
    return u"chall"_s;
}

QString whyText(QString templ, const QString &pillarName, qint64 score, const QString &band)
{
    // One placeholder after the other, as the service writes its template:
    // a pillar name that itself contains "{s}" is then filled in too.
    templ.replace(u"{pillar}"_s, pillarName);
    // The score is written as a whole number, such as 7.
    templ.replace(u"{s}"_s, QString::number(score));
    templ.replace(u"{band}"_s, band);
    return templ;
}

QString sheetTitle(const QString &name, const QString &who, const QString &scope)
{
    // The name is always the first part, even when empty; "Health", "", "Over All" gives "Health ·
    // Over All".
    QStringList parts{name};
    if (!who.isEmpty())
        parts.append(who);
    if (!scope.isEmpty())
        parts.append(scope);
    return parts.join(u" · "_s);
}

} // namespace scorecolours
