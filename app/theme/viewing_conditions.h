#pragma once

#include "theme/color_utils.h"

// The surroundings a colour is seen in, with the CAM16 factors derived from
// them once. The colour tools use the standard conditions: a D65 white, an
// average surround and a mid-grey (L* 50) background.
class ViewingConditions
{
public:
    // adaptingLuminance in cd/m², backgroundLstar the L* of the background,
    // surround 0 (dark) .. 2 (average).
    ViewingConditions(const colorutils::Vec3 &whitePoint, double adaptingLuminance, double backgroundLstar,
                      double surround, bool discountingIlluminant);

    static const ViewingConditions &standard();

    colorutils::Vec3 whitePoint;
    colorutils::Vec3 rgbD; // degree-of-adaptation factors per cone channel
    double n = 0; // background Y relative to white
    double aw = 0; // achromatic response of the white
    double nbb = 0;
    double ncb = 0;
    double c = 0;
    double nc = 0;
    double fl = 0;
    double flRoot = 0;
    double z = 0;
};
