#pragma once

#include "api/reading_parts.h"

#include <QVariantMap>

// The score matrix as rows for its view: every member's score for every
// discipline and pillar, the Over All group and the totals, with the
// family's collective column. Texts are translated when it is built.
namespace matrixmodel {

// {
//   members:  [name, ...],
//   rows: [
//     {kind: "header", label, names: [...], collectiveLabel},
//     {kind: "score", pillar, label, labelHtml (group name in bold, a line
//      break, then the label), group ("" unless the group's first row),
//      overall, scope, scores: [whole, ...], collective: whole},
//     {kind: "gap"},                     // after each discipline's rows
//     {kind: "total", label, totals: [{text, color}], collective}
//   ],
//   legend: [{pillar, label, color}],
//   note, collectiveWho
// }
QVariantMap build(const FamilyResult &family);

} // namespace matrixmodel
