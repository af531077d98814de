#pragma once

#include <QRgb>

#include <array>

// Conversions between sRGB and the CIE spaces the colour tools work in.
// Linear RGB and XYZ use the 0..100 scale; L* runs 0..100.
namespace colorutils {

using Vec3 = std::array<double, 3>;

// The D65 white point in XYZ (Y = 100).
inline constexpr Vec3 whitePointD65 = {95.047, 100.0, 108.883};

// An sRGB channel (0..255) as linear light, 0..100.
double linearized(int channel);
// Linear light (0..100) as an sRGB channel, not rounded.
double delinearized(double linear);

Vec3 linearFromRgb(QRgb rgb);
// Rounds and clamps each channel; the result is opaque.
QRgb rgbFromLinear(const Vec3 &linear);

Vec3 xyzFromLinear(const Vec3 &linear);
Vec3 linearFromXyz(const Vec3 &xyz);
Vec3 xyzFromRgb(QRgb rgb);
QRgb rgbFromXyz(const Vec3 &xyz);

Vec3 labFromRgb(QRgb rgb);
QRgb rgbFromLab(const Vec3 &lab);

// L* and relative luminance Y (0..100) of each other.
double yFromLstar(double lstar);
double lstarFromY(double y);
double lstarFromRgb(QRgb rgb);
// The grey of the given L*.
QRgb rgbFromLstar(double lstar);

// Degrees folded into [0, 360).
double sanitizeDegrees(double degrees);

} // namespace colorutils
