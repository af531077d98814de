#include "theme/viewing_conditions.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

double lerp(double from, double to, double amount)
{
    return from + (to - from) * amount;
}

} // namespace

ViewingConditions::ViewingConditions(const colorutils::Vec3 &white, double adaptingLuminance,
                                     double backgroundLstar, double surround, bool discountingIlluminant)
    : whitePoint(white)
{
    // A background darker than L* 30 makes the model unstable.
    backgroundLstar = std::max(30.0, backgroundLstar);

    // White in the CAT16 cone space.
    const colorutils::Vec3 rgbW = {
            0.401288 * white[0] + 0.650173 * white[1] - 0.051461 * white[2],
            -0.250268 * white[0] + 1.204414 * white[1] + 0.045854 * white[2],
            -0.002079 * white[0] + 0.048952 * white[1] + 0.953127 * white[2],
    };
    const double f = 0.8 + surround / 10.0;
    c = f >= 0.9 ? lerp(0.59, 0.69, (f - 0.9) * 10.0) : lerp(0.525, 0.59, (f - 0.8) * 10.0);
    double d = discountingIlluminant ? 1.0
                                     : f * (1.0 - (1.0 / 3.6) * std::exp((-adaptingLuminance - 42.0) / 92.0));
    d = std::clamp(d, 0.0, 1.0);
    nc = f;
    for (int i = 0; i < 3; ++i)
        rgbD[i] = d * (100.0 / rgbW[i]) + 1.0 - d;

    const double k = 1.0 / (5.0 * adaptingLuminance + 1.0);
    const double k4 = k * k * k * k;
    const double k4f = 1.0 - k4;
    fl = k4 * adaptingLuminance + 0.1 * k4f * k4f * std::cbrt(5.0 * adaptingLuminance);
    flRoot = std::pow(fl, 0.25);
    n = colorutils::yFromLstar(backgroundLstar) / white[1];
    z = 1.48 + std::sqrt(n);
    nbb = 0.725 / std::pow(n, 0.2);
    ncb = nbb;

    colorutils::Vec3 rgbA;
    for (int i = 0; i < 3; ++i) {
        const double factor = std::pow(fl * rgbD[i] * rgbW[i] / 100.0, 0.42);
        rgbA[i] = 400.0 * factor / (factor + 27.13);
    }
    aw = (2.0 * rgbA[0] + rgbA[1] + 0.05 * rgbA[2]) * nbb;
}

const ViewingConditions &ViewingConditions::standard()
{
    static const ViewingConditions conditions(colorutils::whitePointD65,
                                              200.0 / std::numbers::pi * colorutils::yFromLstar(50.0) / 100.0,
                                              50.0, 2.0, false);
    return conditions;
}
