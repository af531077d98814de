#include "theme/hct.h"

#include "theme/cam16.h"
#include "theme/color_utils.h"

#include <cmath>
#include <optional>

namespace {

using colorutils::Vec3;

// Luminance weights of linear sRGB.
constexpr double kYr = 0.2126;
constexpr double kYg = 0.7152;
constexpr double kYb = 0.0722;

double luminance(const Vec3 &linear)
{
    return kYr * linear[0] + kYg * linear[1] + kYb * linear[2];
}

double hueOfLinear(const Vec3 &linear)
{
    return Cam16::fromXyz(colorutils::xyzFromLinear(linear)).hue;
}

// Whether b lies on the way from a to c, turning the positive way round.
bool inCyclicOrder(double a, double b, double c)
{
    return colorutils::sanitizeDegrees(b - a) < colorutils::sanitizeDegrees(c - a);
}

// The colour of lightness j, chroma and hue in linear RGB (0..100).
Vec3 linearFromJch(double j, double chroma, double hue)
{
    return colorutils::linearFromXyz(Cam16::fromJch(j, chroma, hue).toXyz());
}

// The colour of this hue and chroma whose luminance is y, if sRGB holds it.
// Newton steps on J from an estimate near the answer, taking Y as roughly
// proportional to J squared. Starting near the answer matters: far below
// it, very high chroma turns the inverse model's hue round and gives
// colours of the wrong hue with the right luminance. A step that leaves the
// gamut below zero ends the search; the edge search then places the colour
// exactly on the gamut's face. A hair above full scale is rounding at the
// faces and is clamped.
std::optional<Vec3> solveExactly(double hue, double chroma, double y)
{
    double j = std::sqrt(y) * 11.0;
    for (int round = 0; round < 5; ++round) {
        const Vec3 linear = linearFromJch(j, chroma, hue);
        if (linear[0] < 0 || linear[1] < 0 || linear[2] < 0)
            return std::nullopt;
        const double fj = luminance(linear);
        if (fj <= 0)
            return std::nullopt;
        if (round == 4 || std::abs(fj - y) < 0.002) {
            if (linear[0] > 100.01 || linear[1] > 100.01 || linear[2] > 100.01)
                return std::nullopt;
            return linear;
        }
        j -= (fj - y) * j / (2.0 * fj);
    }
    return std::nullopt;
}

// Corner n (0..11) of the gamut's slice at luminance y: where the plane
// crosses one of the twelve edges of the RGB cube. Edges 0-3 run along red,
// 4-7 along green and 8-11 along blue.
std::optional<Vec3> sliceCorner(double y, int n)
{
    const double a = n % 4 <= 1 ? 0.0 : 100.0;
    const double b = n % 2 == 0 ? 0.0 : 100.0;
    Vec3 v;
    if (n < 4)
        v = {(y - a * kYg - b * kYb) / kYr, a, b};
    else if (n < 8)
        v = {b, (y - b * kYr - a * kYb) / kYg, a};
    else
        v = {a, b, (y - a * kYr - b * kYg) / kYb};
    for (double channel : v) {
        if (channel < 0.0 || channel > 100.0)
            return std::nullopt;
    }
    return v;
}

// The most colourful sRGB colour of this luminance and hue: on the outline
// of the gamut's slice at that luminance. The outline's side that holds the
// hue is found from its corners, then narrowed down by bisection. Near
// black and white the neutral axis of CAM16 leaves the gamut and a hue may
// not be on the outline at all; the search then settles where the order of
// hues round the outline turns over.
Vec3 mostColourful(double y, double hue)
{
    Vec3 left{}, right{};
    double leftHue = 0, rightHue = 0;
    bool started = false;
    bool narrowed = false;
    for (int n = 0; n < 12; ++n) {
        const auto corner = sliceCorner(y, n);
        if (!corner)
            continue;
        const double cornerHue = hueOfLinear(*corner);
        if (!started) {
            left = right = *corner;
            leftHue = rightHue = cornerHue;
            started = true;
            continue;
        }
        if (!narrowed || inCyclicOrder(leftHue, cornerHue, rightHue)) {
            narrowed = true;
            if (inCyclicOrder(leftHue, hue, cornerHue)) {
                right = *corner;
                rightHue = cornerHue;
            } else {
                left = *corner;
                leftHue = cornerHue;
            }
        }
    }
    for (int i = 0; i < 60; ++i) {
        Vec3 mid;
        for (int k = 0; k < 3; ++k)
            mid[k] = (left[k] + right[k]) / 2.0;
        const double midHue = hueOfLinear(mid);
        if (inCyclicOrder(leftHue, hue, midHue)) {
            right = mid;
        } else {
            left = mid;
            leftHue = midHue;
        }
    }
    Vec3 mid;
    for (int k = 0; k < 3; ++k)
        mid[k] = (left[k] + right[k]) / 2.0;
    return mid;
}

} // namespace

Hct::Hct(QRgb rgb) : m_rgb(qRgb(qRed(rgb), qGreen(rgb), qBlue(rgb)))
{
    const Cam16 cam = Cam16::fromRgb(m_rgb);
    m_hue = cam.hue;
    m_chroma = cam.chroma;
    m_tone = colorutils::lstarFromRgb(m_rgb);
}

Hct Hct::fromRgb(QRgb rgb)
{
    return Hct(rgb);
}

Hct Hct::from(double hue, double chroma, double tone)
{
    return Hct(solveToRgb(hue, chroma, tone));
}

QRgb Hct::solveToRgb(double hue, double chroma, double tone)
{
    if (chroma < 0.0001 || tone < 0.0001 || tone > 99.9999)
        return colorutils::rgbFromLstar(tone);
    hue = colorutils::sanitizeDegrees(hue);
    const double y = colorutils::yFromLstar(tone);
    if (const auto exact = solveExactly(hue, chroma, y))
        return colorutils::rgbFromLinear(*exact);
    return colorutils::rgbFromLinear(mostColourful(y, hue));
}
