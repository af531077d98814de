#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

// The colour language of a reading: pillar colours, the band colour of a
// total out of 40 and the shading of a score out of 10 in score and heat
// cells. Scores given here are whole scores.
namespace scorecolours {

QColor violet(); // #A78BFA: fallback pillar colour, collective heat row, reading row
QColor rose(); // #FB7185: the family's collective column and row
QColor green(); // #2BF0A0: Very strong, Do, Aligned, full charts
QColor lime(); // #A3E635: Favourable
QColor amber(); // #FFB23F: Mixed, estimates, Vaastu panels
QColor red(); // #FF4D6D: Challenging, Don't, Manglik, Vaastu defects
QColor gold(); // #FBBF24: Remedy, AI polish
QColor ink(); // #0F172A: the number on a light heat cell
QColor grey(); // #9E9E9E: sun-sign estimates
QColor cyan(); // #18FFFF: the Medini row, "This period"

// "Health", "Wealth", "Relationship", "Spirituality": the pillars with a
// colour of their own, in the order of the colour guide and member cards.
const QStringList &pillars();
// The pillar's colour; violet for a name without one.
QColor pillarColour(const QString &pillar);
// Material icon name of a pillar ("" for a name without one).
QString pillarIcon(const QString &pillar);

// Band colour of a total out of 40, compared as sent (31.9 is Favourable).
QColor totalColour(double total);
// English band name of a total out of 40, as the colour guide names it.
QString totalBandName(double total);

// Score cell: the pillar's colour at clamp(0.085 * score + 0.12, 0, 1).
qreal scoreCellOpacity(qint64 score);
QColor scoreCellFill(qint64 score, const QString &pillar);
// White at 70 % below 6, pure white from 6 up.
QColor scoreCellNumber(qint64 score);
// 900 for overall and collective scores, 700 otherwise.
int scoreCellWeight(bool strong);

// Heat cell depth b = clamp(0.085 * score + 0.06, 0, 1).
qreal heatDepth(qint64 score);
// Violet at b on the collective row, white at 0.85 * b elsewhere.
QColor heatCellFill(qint64 score, bool collective);
// White at 70 % below 6; from 6 up white on the collective row, ink elsewhere.
QColor heatCellNumber(qint64 score, bool collective);

// "strong" (8 and up), "fav" (6, 7), "mixed" (4, 5), "chall" (below 4).
QString bandKey(qint64 score);

// Fills the why template: every "{pillar}", then "{s}", then "{band}".
QString whyText(QString templ, const QString &pillarName, qint64 score, const QString &band);
// The parts that are not empty, joined by " · " (Health · Asha · Over All).
QString sheetTitle(const QString &name, const QString &who, const QString &scope);

} // namespace scorecolours
