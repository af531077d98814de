#pragma once

#include "theme/color_utils.h"
#include "theme/viewing_conditions.h"

#include <QRgb>

// A colour in the CAM16 appearance model: how light, how colourful and of
// what hue it looks under given viewing conditions (the standard ones unless
// said otherwise).
class Cam16
{
public:
    static Cam16 fromRgb(QRgb rgb, const ViewingConditions &vc = ViewingConditions::standard());
    static Cam16 fromXyz(const colorutils::Vec3 &xyz,
                         const ViewingConditions &vc = ViewingConditions::standard());
    // From lightness J, chroma C and hue h in degrees.
    static Cam16 fromJch(double j, double c, double h,
                         const ViewingConditions &vc = ViewingConditions::standard());

    // Back to XYZ / sRGB (the latter rounded and clamped into the gamut).
    colorutils::Vec3 toXyz(const ViewingConditions &vc = ViewingConditions::standard()) const;
    QRgb toRgb(const ViewingConditions &vc = ViewingConditions::standard()) const;

    double hue = 0; // degrees, [0, 360)
    double chroma = 0; // C
    double j = 0; // lightness
    double q = 0; // brightness
    double m = 0; // colourfulness
    double s = 0; // saturation
    // CAM16-UCS coordinates.
    double jstar = 0;
    double astar = 0;
    double bstar = 0;
};
