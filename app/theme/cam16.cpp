#include "theme/cam16.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double kDegrees = 180.0 / std::numbers::pi;

double signum(double x)
{
    return x < 0 ? -1.0 : (x > 0 ? 1.0 : 0.0);
}

// Eccentricity factor of the hue (degrees).
double eccentricity(double hueDegrees)
{
    const double huePrime = hueDegrees < 20.14 ? hueDegrees + 360.0 : hueDegrees;
    return 0.25 * (std::cos(huePrime / kDegrees + 2.0) + 3.8);
}

// The part of the chroma formula that only depends on the background.
double chromaBase(const ViewingConditions &vc)
{
    return std::pow(1.64 - std::pow(0.29, vc.n), 0.73);
}

// Fills in the correlates that follow from J, C and h.
Cam16 withCorrelates(double j, double chroma, double hue, double alpha, const ViewingConditions &vc)
{
    Cam16 cam;
    cam.hue = hue;
    cam.chroma = chroma;
    cam.j = j;
    cam.q = 4.0 / vc.c * std::sqrt(j / 100.0) * (vc.aw + 4.0) * vc.flRoot;
    cam.m = chroma * vc.flRoot;
    cam.s = 50.0 * std::sqrt(alpha * vc.c / (vc.aw + 4.0));
    cam.jstar = (1.0 + 100.0 * 0.007) * j / (1.0 + 0.007 * j);
    const double mstar = 1.0 / 0.0228 * std::log1p(0.0228 * cam.m);
    cam.astar = mstar * std::cos(hue / kDegrees);
    cam.bstar = mstar * std::sin(hue / kDegrees);
    return cam;
}

} // namespace

Cam16 Cam16::fromRgb(QRgb rgb, const ViewingConditions &vc)
{
    return fromXyz(colorutils::xyzFromRgb(rgb), vc);
}

Cam16 Cam16::fromXyz(const colorutils::Vec3 &xyz, const ViewingConditions &vc)
{
    const double x = xyz[0], y = xyz[1], z = xyz[2];
    // Into the CAT16 cone space, adapted to the white.
    const colorutils::Vec3 cone = {
            0.401288 * x + 0.650173 * y - 0.051461 * z,
            -0.250268 * x + 1.204414 * y + 0.045854 * z,
            -0.002079 * x + 0.048952 * y + 0.953127 * z,
    };
    colorutils::Vec3 adapted;
    for (int i = 0; i < 3; ++i) {
        const double d = vc.rgbD[i] * cone[i];
        const double f = std::pow(vc.fl * std::abs(d) / 100.0, 0.42);
        adapted[i] = signum(d) * 400.0 * f / (f + 27.13);
    }
    const double rA = adapted[0], gA = adapted[1], bA = adapted[2];

    const double a = (11.0 * rA - 12.0 * gA + bA) / 11.0;
    const double b = (rA + gA - 2.0 * bA) / 9.0;
    const double u = (20.0 * rA + 20.0 * gA + 21.0 * bA) / 20.0;
    const double p2 = (40.0 * rA + 20.0 * gA + bA) / 20.0;

    const double hue = colorutils::sanitizeDegrees(std::atan2(b, a) * kDegrees);
    const double ac = p2 * vc.nbb;
    const double j = 100.0 * std::pow(ac / vc.aw, vc.c * vc.z);

    const double p1 = 50000.0 / 13.0 * eccentricity(hue) * vc.nc * vc.ncb;
    const double t = p1 * std::hypot(a, b) / (u + 0.305);
    const double alpha = std::pow(t, 0.9) * chromaBase(vc);
    const double chroma = alpha * std::sqrt(j / 100.0);
    return withCorrelates(j, chroma, hue, alpha, vc);
}

Cam16 Cam16::fromJch(double j, double c, double h, const ViewingConditions &vc)
{
    h = colorutils::sanitizeDegrees(h);
    const double alpha = (c == 0.0 || j == 0.0) ? 0.0 : c / std::sqrt(j / 100.0);
    return withCorrelates(j, c, h, alpha, vc);
}

colorutils::Vec3 Cam16::toXyz(const ViewingConditions &vc) const
{
    const double alpha = (chroma == 0.0 || j == 0.0) ? 0.0 : chroma / std::sqrt(j / 100.0);
    const double t = std::pow(alpha / chromaBase(vc), 1.0 / 0.9);
    const double hRad = hue / kDegrees;

    const double ac = vc.aw * std::pow(j / 100.0, 1.0 / vc.c / vc.z);
    const double p1 = eccentricity(hue) * (50000.0 / 13.0) * vc.nc * vc.ncb;
    const double p2 = ac / vc.nbb;
    const double hSin = std::sin(hRad);
    const double hCos = std::cos(hRad);
    const double gamma = 23.0 * (p2 + 0.305) * t / (23.0 * p1 + 11.0 * t * hCos + 108.0 * t * hSin);
    const double a = gamma * hCos;
    const double b = gamma * hSin;

    const colorutils::Vec3 adapted = {
            (460.0 * p2 + 451.0 * a + 288.0 * b) / 1403.0,
            (460.0 * p2 - 891.0 * a - 261.0 * b) / 1403.0,
            (460.0 * p2 - 220.0 * a - 6300.0 * b) / 1403.0,
    };
    colorutils::Vec3 cone;
    for (int i = 0; i < 3; ++i) {
        const double base = std::max(0.0, 27.13 * std::abs(adapted[i]) / (400.0 - std::abs(adapted[i])));
        cone[i] = signum(adapted[i]) * (100.0 / vc.fl) * std::pow(base, 1.0 / 0.42) / vc.rgbD[i];
    }
    return {
            1.86206786 * cone[0] - 1.01125463 * cone[1] + 0.14918677 * cone[2],
            0.38752654 * cone[0] + 0.62144744 * cone[1] - 0.00897398 * cone[2],
            -0.01584150 * cone[0] - 0.03412294 * cone[1] + 1.04996444 * cone[2],
    };
}

QRgb Cam16::toRgb(const ViewingConditions &vc) const
{
    return colorutils::rgbFromXyz(toXyz(vc));
}
