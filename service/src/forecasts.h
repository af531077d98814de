#pragma once

#include "json_util.h"
#include "lang.h"
#include "scoring.h"

#include <vector>

// The three forecast grids of a reading: a month by day, a year by month and 48 years in
// four sheets of twelve. Each has a row per member, the shared sky (Medini) and the family.
namespace forecasts {

Json month(const std::vector<MemberReading> &members, int year, int month, Lang lang);
Json year(const std::vector<MemberReading> &members, int year, Lang lang);
Json life(const std::vector<MemberReading> &members, int startYear, Lang lang);

inline constexpr int lifeYears = 48;
inline constexpr int sheetYears = 12;

} // namespace forecasts
