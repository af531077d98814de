#include "theme/color_utils.h"

#include <algorithm>
#include <cmath>

namespace colorutils {

namespace {

// sRGB primaries with the D65 white, as used by the Material colour tools.
constexpr double kXyzFromLinear[3][3] = {
        {0.41233895, 0.35762064, 0.18051042},
        {0.2126, 0.7152, 0.0722},
        {0.01932141, 0.11916382, 0.95034478},
};

struct Matrix3
{
    double m[3][3];
};

Matrix3 inverted(const double a[3][3])
{
    const double c00 = a[1][1] * a[2][2] - a[1][2] * a[2][1];
    const double c01 = a[1][2] * a[2][0] - a[1][0] * a[2][2];
    const double c02 = a[1][0] * a[2][1] - a[1][1] * a[2][0];
    const double det = a[0][0] * c00 + a[0][1] * c01 + a[0][2] * c02;
    Matrix3 r{};
    r.m[0][0] = c00 / det;
    r.m[0][1] = (a[0][2] * a[2][1] - a[0][1] * a[2][2]) / det;
    r.m[0][2] = (a[0][1] * a[1][2] - a[0][2] * a[1][1]) / det;
    r.m[1][0] = c01 / det;
    r.m[1][1] = (a[0][0] * a[2][2] - a[0][2] * a[2][0]) / det;
    r.m[1][2] = (a[0][2] * a[1][0] - a[0][0] * a[1][2]) / det;
    r.m[2][0] = c02 / det;
    r.m[2][1] = (a[0][1] * a[2][0] - a[0][0] * a[2][1]) / det;
    r.m[2][2] = (a[0][0] * a[1][1] - a[0][1] * a[1][0]) / det;
    return r;
}

const Matrix3 &linearFromXyzMatrix()
{
    static const Matrix3 m = inverted(kXyzFromLinear);
    return m;
}

Vec3 multiply(const double m[3][3], const Vec3 &v)
{
    return {m[0][0] * v[0] + m[0][1] * v[1] + m[0][2] * v[2],
            m[1][0] * v[0] + m[1][1] * v[1] + m[1][2] * v[2],
            m[2][0] * v[0] + m[2][1] * v[1] + m[2][2] * v[2]};
}

constexpr double kEpsilon = 216.0 / 24389.0;
constexpr double kKappa = 24389.0 / 27.0;

double labF(double t)
{
    return t > kEpsilon ? std::cbrt(t) : (kKappa * t + 16.0) / 116.0;
}

double labInvF(double ft)
{
    const double ft3 = ft * ft * ft;
    return ft3 > kEpsilon ? ft3 : (116.0 * ft - 16.0) / kKappa;
}

int toChannel(double value)
{
    return std::clamp(static_cast<int>(std::lround(value)), 0, 255);
}

} // namespace

double linearized(int channel)
{
    const double normalized = channel / 255.0;
    if (normalized <= 0.040449936)
        return normalized / 12.92 * 100.0;
    return std::pow((normalized + 0.055) / 1.055, 2.4) * 100.0;
}

double delinearized(double linear)
{
    const double normalized = linear / 100.0;
    double encoded;
    if (normalized <= 0.0031308)
        encoded = normalized * 12.92;
    else
        encoded = 1.055 * std::pow(normalized, 1.0 / 2.4) - 0.055;
    return encoded * 255.0;
}

Vec3 linearFromRgb(QRgb rgb)
{
    return {linearized(qRed(rgb)), linearized(qGreen(rgb)), linearized(qBlue(rgb))};
}

QRgb rgbFromLinear(const Vec3 &linear)
{
    return qRgb(toChannel(delinearized(linear[0])), toChannel(delinearized(linear[1])),
                toChannel(delinearized(linear[2])));
}

Vec3 xyzFromLinear(const Vec3 &linear)
{
    return multiply(kXyzFromLinear, linear);
}

Vec3 linearFromXyz(const Vec3 &xyz)
{
    return multiply(linearFromXyzMatrix().m, xyz);
}

Vec3 xyzFromRgb(QRgb rgb)
{
    return xyzFromLinear(linearFromRgb(rgb));
}

QRgb rgbFromXyz(const Vec3 &xyz)
{
    return rgbFromLinear(linearFromXyz(xyz));
}

Vec3 labFromRgb(QRgb rgb)
{
    const Vec3 xyz = xyzFromRgb(rgb);
    const double fx = labF(xyz[0] / whitePointD65[0]);
    const double fy = labF(xyz[1] / whitePointD65[1]);
    const double fz = labF(xyz[2] / whitePointD65[2]);
    return {116.0 * fy - 16.0, 500.0 * (fx - fy), 200.0 * (fy - fz)};
}

QRgb rgbFromLab(const Vec3 &lab)
{
    const double fy = (lab[0] + 16.0) / 116.0;
    const double fx = lab[1] / 500.0 + fy;
    const double fz = fy - lab[2] / 200.0;
    return rgbFromXyz(
            {labInvF(fx) * whitePointD65[0], labInvF(fy) * whitePointD65[1], labInvF(fz) * whitePointD65[2]});
}

double yFromLstar(double lstar)
{
    return 100.0 * labInvF((lstar + 16.0) / 116.0);
}

double lstarFromY(double y)
{
    return labF(y / 100.0) * 116.0 - 16.0;
}

double lstarFromRgb(QRgb rgb)
{
    return lstarFromY(xyzFromRgb(rgb)[1]);
}

QRgb rgbFromLstar(double lstar)
{
    const int channel = toChannel(delinearized(yFromLstar(lstar)));
    return qRgb(channel, channel, channel);
}

double sanitizeDegrees(double degrees)
{
    degrees = std::fmod(degrees, 360.0);
    if (degrees < 0)
        degrees += 360.0;
    return degrees;
}

} // namespace colorutils
