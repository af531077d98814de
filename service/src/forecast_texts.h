#pragma once

#include "astro.h"
#include "lang.h"

#include <optional>
#include <string>

// The words of the forecast cells in English and Hindi; the scores they speak of come
// from scoring.h.
namespace forecasts::texts {

// Everything a cell says beside its score.
struct CellText {
    std::string why;
    std::string predict;
    std::string doText;
    std::string dont;
    std::string remedy;
};

// Theme, advice and caution of a root number's period (1 .. 9).
std::string numberTheme(int number, Lang lang);
std::string numberDo(int number, Lang lang);
std::string numberDont(int number, Lang lang);
// Remedy of a weekday (1 Monday .. 7 Sunday), and of the weekday of a root number's planet.
std::string weekdayRemedy(int dayOfWeek, Lang lang);
std::string numberRemedy(int number, Lang lang);
// "Shukla Panchami", "Krishna Dashami", "Amavasya" for a tithi 0 .. 29.
std::string tithiName(int tithi, Lang lang);
// 1st, 2nd, 3rd, 11th ...; in Hindi the number with "वें".
std::string ordinal(int n, Lang lang);

// The shared sky of a day; `score` is the day's unclamped score.
CellText mediniDay(double score, int tithi, int moonStar, int dayOfWeek, int retrograde, Lang lang);
// A member's day with a chart: the personal day, the day's star and its tara from the birth star.
CellText chartDay(double shownScore, int personalDay, int moonStar, int tara, int dayOfWeek, Lang lang);
// A member's day without a chart: the personal day and the Moon's sign from the Sun sign.
CellText estimateDay(double shownScore, int personalDay, int moonHouse, bool moonFavours, int dayOfWeek,
                     Lang lang);
// The family's cell: `favourable` of `count` members score 6 or more; the best one is named.
CellText familyCell(double shownScore, bool withSky, int favourable, size_t count,
                    const std::string &bestName, double bestScore, Lang lang);
// Jupiter and Saturn counted from the member's Moon (or Sun sign without a chart).
std::string transitLine(int jupiterHouse, int saturnHouse, bool hasChart, Lang lang);
// A member's month or year: its number, the transits and the running mahadasha (with a chart).
CellText periodCell(double shownScore, int number, const char *periodEn, const char *periodHi,
                    const std::string &extraPredict, const std::string &transit, std::optional<int> dashaLord,
                    Lang lang);
// The shared sky of a month or year, `when` being "in Jul" or "in 2031".
CellText skyPeriod(double shownScore, const astro::Sky &sky, int retrograde, const std::string &when,
                   Lang lang);

} // namespace forecasts::texts
