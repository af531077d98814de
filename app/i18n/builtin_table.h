#pragma once

#include <QHash>
#include <QString>

#include <array>

// A translation table built into the program: English text to its twelve
// translations in the column order of builtinTableLangs() (hi, mr, bn, te,
// ta, gu, kn, ml, pa, or, as, ne).
using BuiltinTable = QHash<QString, std::array<QString, 12>>;
