#pragma once

#include <cmath>
#include <cstdio>
#include <string>
#include <nlohmann/json.hpp>

using Json = nlohmann::ordered_json;

// A score as JSON: rounded to one decimal, and written as an integer when it is whole
// (so 7 reads as 7, not 7.0).
inline Json scoreJson(double v)
{
    const double r = std::round(v * 10.0) / 10.0;
    if (r == std::floor(r))
        return Json(static_cast<long long>(r));
    return Json(r);
}

inline double round1(double v)
{
    return std::round(v * 10.0) / 10.0;
}

inline double clampScore(double v, double lo = 1.0, double hi = 10.0)
{
    return v < lo ? lo : (v > hi ? hi : v);
}

// A score as text, rounded to one decimal and without ".0" when whole, as
// the written reading quotes it.
inline std::string fmt(double v)
{
    const double r = round1(v);
    if (r == std::floor(r))
        return std::to_string(static_cast<long long>(r));
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", r);
    return buf;
}
