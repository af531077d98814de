/*
 * Exposes the scorecolours rules to QML through one singleton. Every cell and band method first
 * turns the double QML passes into a whole score with whole(), so 5.9 shades and bands as 5, while
 * totalColor passes the total on unchanged. instance() creates the single object on first use, and
 * create() hands that same object to each engine that asks.
 */
#include "theme/score_style.h"

#include "theme/score_colours.h"

#include <QJSEngine>
#include <QQmlEngine>
#include <QVariantMap>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

// QML hands scores over as numbers; cells show whole scores.
qint64 whole(double score)
{
    // NaN has no whole value and is shown as score 0.
    if (std::isnan(score))
        return 0;
    // Truncates toward zero: 7.8 gives 7 and -3.7 gives -3.
    const double t = std::trunc(score);
    // The bound sits just below qint64's maximum of about 9.22e18, so the conversion below never
    // overflows; infinities also end up in these two clamps.
    if (t >= 9.2e18)
        return std::numeric_limits<qint64>::max();
    if (t <= -9.2e18)
        return std::numeric_limits<qint64>::min();
    return qint64(t);
}

} // namespace

ScoreStyle *ScoreStyle::instance()
{
    // Function-local static: built once on first call and destroyed at program exit.
    static ScoreStyle style;
    return &style;
}

ScoreStyle *ScoreStyle::create(QQmlEngine *qmlEngine, QJSEngine *jsEngine)
{
    Q_UNUSED(qmlEngine);
    Q_UNUSED(jsEngine);
    ScoreStyle *style = instance();
    // C++ owns the static object, so the QML engine must never garbage-collect and delete it.
    QJSEngine::setObjectOwnership(style, QJSEngine::CppOwnership);
    return style;
}

QColor ScoreStyle::violet() const
{
    return scorecolours::violet();
}
QColor ScoreStyle::rose() const
{
    return scorecolours::rose();
}
QColor ScoreStyle::green() const
{
    return scorecolours::green();
}
QColor ScoreStyle::amber() const
{
    return scorecolours::amber();
}
QColor ScoreStyle::red() const
{
    return scorecolours::red();
}
QColor ScoreStyle::gold() const
{
    return scorecolours::gold();
}
QColor ScoreStyle::ink() const
{
    return scorecolours::ink();
}
QColor ScoreStyle::grey() const
{
    return scorecolours::grey();
}
QColor ScoreStyle::cyan() const
{
    return scorecolours::cyan();
}

QStringList ScoreStyle::pillars() const
{
    return scorecolours::pillars();
}

QVariantList ScoreStyle::bands() const
{
    // Each sample sits inside its band, so totalBandName and totalColour pick that band for it: 28
    // gives Favourable and lime.
    const struct {
        double sample;
        QString range;
    } rows[] = {{36, u" · 32–40"_s}, {28, u" · 24–31"_s}, {20, u" · 16–23"_s}, {10, u" · < 16"_s}};
    QVariantList out;
    for (const auto &row : rows) {
        out.append(QVariantMap{{u"sample"_s, row.sample},
                               {u"name"_s, scorecolours::totalBandName(row.sample)},
                               {u"range"_s, row.range},
                               {u"color"_s, scorecolours::totalColour(row.sample)}});
    }
    return out;
}

QColor ScoreStyle::pillarColor(const QString &pillar) const
{
    return scorecolours::pillarColour(pillar);
}

QString ScoreStyle::pillarIcon(const QString &pillar) const
{
    return scorecolours::pillarIcon(pillar);
}

QColor ScoreStyle::totalColor(double total) const
{
    // The total is not truncated, so 31.9 stays below 32 and is Favourable.
    return scorecolours::totalColour(total);
}

QColor ScoreStyle::scoreCellFill(double score, const QString &pillar) const
{
    return scorecolours::scoreCellFill(whole(score), pillar);
}

QColor ScoreStyle::scoreCellNumber(double score) const
{
    return scorecolours::scoreCellNumber(whole(score));
}

int ScoreStyle::scoreCellWeight(bool strong) const
{
    return scorecolours::scoreCellWeight(strong);
}

QColor ScoreStyle::heatCellFill(double score, bool collective) const
{
    return scorecolours::heatCellFill(whole(score), collective);
}

QColor ScoreStyle::heatCellNumber(double score, bool collective) const
{
    return scorecolours::heatCellNumber(whole(score), collective);
}

QString ScoreStyle::bandKey(double score) const
{
    return scorecolours::bandKey(whole(score));
}
