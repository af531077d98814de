// Colour science, scheme generation and the HUD theme.

#include "theme/cam16.h"
#include "theme/color_scheme.h"
#include "theme/color_utils.h"
#include "theme/core_palette.h"
#include "theme/hct.h"
#include "test_main.h"
#include "theme/hud_theme.h"
#include "theme/theme.h"
#include "theme/tonal_palette.h"

#include <QJSEngine>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTest>

#include <cstdlib>
#include <memory>
#include <tuple>

namespace {

// Upper-case #AARRGGBB text: comparing hex strings also checks alpha, and a failing QCOMPARE
// prints a readable colour.
QString hex(const QColor &c)
{
    return c.name(QColor::HexArgb).toUpper();
}

// QRgb already carries alpha and qRgb sets it to 0xFF, so values from qRgb and from opaque QColors
// give the same text.
QString hex(QRgb rgb)
{
    return hex(QColor::fromRgba(rgb));
}

// Largest difference over red, green and blue, alpha ignored; e.g. #102030 against #0F2233 gives
// max(1, 2, 3) = 3.
int channelDistance(QRgb a, QRgb b)
{
    return std::max(
            {std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

// The roles of a scheme by name, so that tables can list them.
QColor schemeRole(const ColorScheme &s, const QString &role)
{
    // Built once, on first use: each role name maps to a pointer to the QColor member holding it,
    // and the names must match the strings in the data tables exactly.
    static const QHash<QString, QColor ColorScheme::*> roles = {
            {"primary", &ColorScheme::primary},
            {"onPrimary", &ColorScheme::onPrimary},
            {"primaryContainer", &ColorScheme::primaryContainer},
            {"onPrimaryContainer", &ColorScheme::onPrimaryContainer},
            {"inversePrimary", &ColorScheme::inversePrimary},
            {"secondary", &ColorScheme::secondary},
            {"onSecondary", &ColorScheme::onSecondary},
            {"secondaryContainer", &ColorScheme::secondaryContainer},
            {"onSecondaryContainer", &ColorScheme::onSecondaryContainer},
            {"tertiary", &ColorScheme::tertiary},
            {"onTertiary", &ColorScheme::onTertiary},
            {"tertiaryContainer", &ColorScheme::tertiaryContainer},
            {"onTertiaryContainer", &ColorScheme::onTertiaryContainer},
            {"error", &ColorScheme::error},
            {"onError", &ColorScheme::onError},
            {"errorContainer", &ColorScheme::errorContainer},
            {"onErrorContainer", &ColorScheme::onErrorContainer},
            {"background", &ColorScheme::background},
            {"onBackground", &ColorScheme::onBackground},
            {"surface", &ColorScheme::surface},
            {"onSurface", &ColorScheme::onSurface},
            {"surfaceVariant", &ColorScheme::surfaceVariant},
            {"onSurfaceVariant", &ColorScheme::onSurfaceVariant},
            {"surfaceContainerHighest", &ColorScheme::surfaceContainerHighest},
            {"surfaceTint", &ColorScheme::surfaceTint},
            {"inverseSurface", &ColorScheme::inverseSurface},
            {"inverseOnSurface", &ColorScheme::inverseOnSurface},
            {"outline", &ColorScheme::outline},
            {"outlineVariant", &ColorScheme::outlineVariant},
            {"shadow", &ColorScheme::shadow},
            {"scrim", &ColorScheme::scrim},
    };
    const auto it = roles.constFind(role);
    // An unknown name stops the whole run instead of failing one row, so a misspelt role in a
    // table cannot pass unnoticed.
    if (it == roles.constEnd())
        qFatal("unknown scheme role %s", qPrintable(role));
    return s.*(*it);
}

// Scheme roles plus the roles outside the scheme.
QColor hudRole(const HudTheme &t, const QString &role)
{
    // Roles only HudTheme has are matched first; every other name falls through to the theme's
    // scheme, where an unknown name is fatal. pageBackground reads the theme's own background
    // field, not the scheme's background role.
    if (role == "pageBackground")
        return t.background;
    if (role == "bar")
        return t.bar;
    if (role == "drawer")
        return t.drawer;
    if (role == "inputFill")
        return t.inputFill;
    if (role == "chipBackground")
        return t.chipBackground;
    if (role == "noticeBackground")
        return t.noticeBackground;
    if (role == "noticeText")
        return t.noticeText;
    return schemeRole(t.scheme, role);
}

// Seed of the baseline scheme; also a row of the solver round trip, so the colour the baseline
// starts from is known to survive HCT.
const QColor kBaselineSeed(0x6750A4);

} // namespace

// Lets Brightness travel in a QTest data column and through QFETCH.
Q_DECLARE_METATYPE(Brightness)

class TestTheme : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cam16OfKnownColours_data();
    void cam16OfKnownColours();
    void hctSolverRecoversColour_data();
    void hctSolverRecoversColour();
    void hctSolverRecoversColourGrid();
    void hctOutOfGamutKeepsHueAndTone_data();
    void hctOutOfGamutKeepsHueAndTone();
    void tonalPaletteTones_data();
    void tonalPaletteTones();
    void corePaletteOfBlue_data();
    void corePaletteOfBlue();
    void generatedScheme_data();
    void generatedScheme();
    void publishedBaselineScheme_data();
    void publishedBaselineScheme();

    void hudPalette_data();
    void hudPalette();
    void hudKeepsGeneratedRoles_data();
    void hudKeepsGeneratedRoles();
    void componentStylesPerBrightness_data();
    void componentStylesPerBrightness();
    void colourHelpers_data();
    void colourHelpers();

    void singletonIsSharedAndOwnedByCpp();
    void qmlReadsThemeValues();
};

// ---------------------------------------------------------------- CAM16 / HCT

void TestTheme::cam16OfKnownColours_data()
{
    QTest::addColumn<QRgb>("rgb");
    QTest::addColumn<double>("hue");
    QTest::addColumn<double>("chroma");
    QTest::addColumn<double>("j");
    QTest::addColumn<double>("m");
    QTest::addColumn<double>("s");
    QTest::addColumn<double>("q");
    // Published values of the Material colour tools for the standard viewing conditions.
    QTest::newRow("red") << qRgb(255, 0, 0) << 27.408 << 113.357 << 46.445 << 89.494 << 91.889 << 105.988;
    QTest::newRow("green") << qRgb(0, 255, 0) << 142.139 << 108.410 << 79.331 << 85.587 << 78.604 << 138.520;
    QTest::newRow("blue") << qRgb(0, 0, 255) << 282.788 << 87.230 << 25.465 << 68.867 << 93.674 << 78.481;
    QTest::newRow("white") << qRgb(255, 255, 255) << 209.492 << 2.869 << 100.0 << 2.265 << 12.068 << 155.521;
    // Black gives zero for every attribute, hue included; a NaN here would fail, as every
    // comparison with NaN is false.
    QTest::newRow("black") << qRgb(0, 0, 0) << 0.0 << 0.0 << 0.0 << 0.0 << 0.0 << 0.0;
}

void TestTheme::cam16OfKnownColours()
{
    QFETCH(QRgb, rgb);
    QFETCH(double, hue);
    QFETCH(double, chroma);
    QFETCH(double, j);
    QFETCH(double, m);
    QFETCH(double, s);
    QFETCH(double, q);
    const Cam16 cam = Cam16::fromRgb(rgb);
    // Three decimals, the precision the expected values are given in.
    const double tolerance = 0.001;
    // Each check prints the actual value to four decimals when it fails.
    QVERIFY2(std::abs(cam.hue - hue) < tolerance, qPrintable(QString::number(cam.hue, 'f', 4)));
    QVERIFY2(std::abs(cam.chroma - chroma) < tolerance, qPrintable(QString::number(cam.chroma, 'f', 4)));
    QVERIFY2(std::abs(cam.j - j) < tolerance, qPrintable(QString::number(cam.j, 'f', 4)));
    QVERIFY2(std::abs(cam.m - m) < tolerance, qPrintable(QString::number(cam.m, 'f', 4)));
    QVERIFY2(std::abs(cam.s - s) < tolerance, qPrintable(QString::number(cam.s, 'f', 4)));
    QVERIFY2(std::abs(cam.q - q) < tolerance, qPrintable(QString::number(cam.q, 'f', 4)));
    // And back through the inverse model.
    QCOMPARE(hex(Cam16::fromJch(cam.j, cam.chroma, cam.hue).toRgb()), hex(rgb));
}

void TestTheme::hctSolverRecoversColour_data()
{
    QTest::addColumn<QRgb>("rgb");
    // Colours a few steps inside the gamut corners, listed next to the corners themselves.
    QTest::newRow("near red") << qRgb(0xFE, 0x03, 0x15);
    QTest::newRow("near green") << qRgb(0x15, 0xFE, 0x03);
    QTest::newRow("near blue") << qRgb(0x03, 0x15, 0xFE);
    QTest::newRow("red (gamut corner)") << qRgb(255, 0, 0);
    QTest::newRow("green (gamut corner)") << qRgb(0, 255, 0);
    QTest::newRow("blue (gamut corner)") << qRgb(0, 0, 255);
    QTest::newRow("yellow") << qRgb(255, 255, 0);
    QTest::newRow("white") << qRgb(255, 255, 255);
    QTest::newRow("black") << qRgb(0, 0, 0);
    QTest::newRow("mid grey") << qRgb(128, 128, 128);
    QTest::newRow("near black blue") << qRgb(0x07, 0x0A, 0x12);
    QTest::newRow("coral seed") << qRgb(0xFB, 0x71, 0x85);
    QTest::newRow("baseline seed") << kBaselineSeed.rgb();
}

void TestTheme::hctSolverRecoversColour()
{
    QFETCH(QRgb, rgb);
    const Hct hct = Hct::fromRgb(rgb);
    // The solver, given the hue, chroma and tone just measured, must land on the same 8-bit
    // colour.
    QCOMPARE(hex(Hct::solveToRgb(hct.hue(), hct.chroma(), hct.tone())), hex(rgb));
}

void TestTheme::hctSolverRecoversColourGrid()
{
    // Every 15th level per channel: inside the gamut, on its faces, edges and corners.
    int worst = 0;
    QString worstColour;
    // Steps of 15 reach both 0 and 255 (255 = 17 × 15), so each channel takes 18 levels and the
    // grid holds 18³ = 5832 colours, corners and faces included.
    for (int r = 0; r <= 255; r += 15) {
        for (int g = 0; g <= 255; g += 15) {
            for (int b = 0; b <= 255; b += 15) {
                const QRgb rgb = qRgb(r, g, b);
                const Hct hct = Hct::fromRgb(rgb);
                const int d = channelDistance(Hct::solveToRgb(hct.hue(), hct.chroma(), hct.tone()), rgb);
                // Only the worst miss is kept, so a failure names one colour and its distance.
                if (d > worst) {
                    worst = d;
                    worstColour = hex(rgb);
                }
            }
        }
    }
    // Every colour of the grid must come back exactly, not within a step.
    QVERIFY2(worst == 0, qPrintable(QStringLiteral("%1 off by %2").arg(worstColour).arg(worst)));
}

void TestTheme::hctOutOfGamutKeepsHueAndTone_data()
{
    QTest::addColumn<double>("hue");
    QTest::addColumn<double>("chroma");
    QTest::addColumn<double>("tone");
    // Far above the chroma of the primaries in the CAM16 table, which top out near 113.
    QTest::newRow("impossible chroma") << 120.0 << 200.0 << 50.0;
    // Pure blue's hue and chroma from the CAM16 table, asked for at tone 30.
    QTest::newRow("blue too dark for its chroma") << 282.788 << 87.23 << 30.0;
    QTest::newRow("coral at light tone") << 10.0 << 90.0 << 90.0;
    // Hue 400 must be read as 40 degrees; the hue check below measures the error around the
    // circle.
    QTest::newRow("hue past 360") << 400.0 << 150.0 << 60.0;
}

void TestTheme::hctOutOfGamutKeepsHueAndTone()
{
    QFETCH(double, hue);
    QFETCH(double, chroma);
    QFETCH(double, tone);
    // from takes the request; the object then holds the colour actually reached.
    const Hct hct = Hct::from(hue, chroma, tone);
    const QRgb rgb = hct.toRgb();
    // Strictly less chroma than asked shows the request was out of reach and was lowered.
    QVERIFY(hct.chroma() < chroma);
    // Tone stays within half a unit of the request, and hue within 2 degrees below.
    QVERIFY2(std::abs(hct.tone() - tone) < 0.5, qPrintable(QString::number(hct.tone())));
    // Shift by 180, wrap, shift back: the signed error around the circle. E.g. held 39, asked 400:
    // 39 − 400 + 180 = −181, wrapped to 179, minus 180 gives −1, an error of 1 degree.
    const double hueError = std::abs(colorutils::sanitizeDegrees(hct.hue() - hue + 180.0) - 180.0);
    QVERIFY2(hueError < 2.0, qPrintable(QString::number(hct.hue())));
    // The most colourful colour there lies on the surface of the sRGB cube.
    const bool onSurface = qRed(rgb) == 0 || qRed(rgb) == 255 || qGreen(rgb) == 0 || qGreen(rgb) == 255
            || qBlue(rgb) == 0 || qBlue(rgb) == 255;
    QVERIFY2(onSurface, qPrintable(hex(rgb)));
    // What the object reports describes the colour it holds.
    const Hct actual = Hct::fromRgb(rgb);
    // Exact equality: the reported chroma and tone are those of the stored colour measured again,
    // not the ones requested.
    QCOMPARE(hct.chroma(), actual.chroma());
    QCOMPARE(hct.tone(), actual.tone());
}

void TestTheme::tonalPaletteTones_data()
{
    QTest::addColumn<QRgb>("source");
    QTest::addColumn<double>("tone");
    QTest::addColumn<QRgb>("expected");
    // Published tonal palette of pure blue: tones 30 and 20 ask for more
    // chroma than sRGB holds there.
    const QRgb blue = qRgb(0, 0, 255);
    // Tones from 100 down to 0 in steps of 10, plus 95; each pair becomes one row named from the
    // integer tone, e.g. "blue T30".
    const std::pair<double, QRgb> blueTones[] = {
            {100, 0xffffffff}, {95, 0xfff1efff}, {90, 0xffe0e0ff}, {80, 0xffbec2ff},
            {70, 0xff9da3ff},  {60, 0xff7c84ff}, {50, 0xff5a64ff}, {40, 0xff343dff},
            {30, 0xff0000ef},  {20, 0xff0001ac}, {10, 0xff00006e}, {0, 0xff000000},
    };
    for (const auto &[tone, expected] : blueTones)
        QTest::addRow("blue T%d", int(tone)) << blue << tone << expected;
}

void TestTheme::tonalPaletteTones()
{
    QFETCH(QRgb, source);
    QFETCH(double, tone);
    QFETCH(QRgb, expected);
    // The palette is built from the source colour and asked for one tone.
    QCOMPARE(hex(TonalPalette::fromColor(QColor::fromRgb(source)).tone(tone)), hex(expected));
}

// ---------------------------------------------------------------- schemes

void TestTheme::corePaletteOfBlue_data()
{
    QTest::addColumn<double>("tone");
    QTest::addColumn<QRgb>("primary");
    QTest::addColumn<QRgb>("secondary");
    // Published core palette of pure blue.
    QTest::newRow("T100") << 100.0 << 0xffffffffu << 0xffffffffu;
    QTest::newRow("T95") << 95.0 << 0xfff1efffu << 0xfff1efffu;
    QTest::newRow("T90") << 90.0 << 0xffe0e0ffu << 0xffe1e0f9u;
    QTest::newRow("T80") << 80.0 << 0xffbec2ffu << 0xffc5c4ddu;
    QTest::newRow("T70") << 70.0 << 0xff9da3ffu << 0xffa9a9c1u;
    QTest::newRow("T60") << 60.0 << 0xff7c84ffu << 0xff8f8fa6u;
    QTest::newRow("T50") << 50.0 << 0xff5a64ffu << 0xff75758bu;
    QTest::newRow("T40") << 40.0 << 0xff343dffu << 0xff5c5d72u;
    QTest::newRow("T30") << 30.0 << 0xff0000efu << 0xff444559u;
    QTest::newRow("T20") << 20.0 << 0xff0001acu << 0xff2e2f42u;
    QTest::newRow("T10") << 10.0 << 0xff00006eu << 0xff191a2cu;
    QTest::newRow("T0") << 0.0 << 0xff000000u << 0xff000000u;
}

void TestTheme::corePaletteOfBlue()
{
    QFETCH(double, tone);
    QFETCH(QRgb, primary);
    QFETCH(QRgb, secondary);
    // Pure blue, the source of the tonal palette table, whose values the primary column repeats.
    const CorePalette core(QColor(0, 0, 255));
    QCOMPARE(hex(core.primary.tone(tone)), hex(primary));
    QCOMPARE(hex(core.secondary.tone(tone)), hex(secondary));
}

void TestTheme::generatedScheme_data()
{
    QTest::addColumn<QColor>("seed");
    QTest::addColumn<Brightness>("brightness");
    QTest::addColumn<QString>("role");
    QTest::addColumn<QRgb>("expected");
    // Published outputs of the baseline scheme rule. A very colourful seed
    // exercises every palette, including tones sRGB cannot reach.
    const QColor magenta(0xFA2BEC);
    // Plain RGB without alpha; the loops below OR in 0xFF000000 so every expected colour is
    // opaque.
    const std::pair<const char *, QRgb> light[] = {
            {"primary", 0xab00a2},
            {"onPrimary", 0xffffff},
            {"primaryContainer", 0xffd7f3},
            {"onPrimaryContainer", 0x390035},
            {"secondary", 0x6e5868},
            {"onSecondary", 0xffffff},
            {"secondaryContainer", 0xf8daee},
            {"onSecondaryContainer", 0x271624},
            {"tertiary", 0x815343},
            {"onTertiary", 0xffffff},
            {"tertiaryContainer", 0xffdbd0},
            {"onTertiaryContainer", 0x321207},
            {"error", 0xba1a1a},
            {"onError", 0xffffff},
            {"errorContainer", 0xffdad6},
            {"onErrorContainer", 0x410002},
            {"background", 0xfffbff},
            {"onBackground", 0x1f1a1d},
            {"surface", 0xfffbff},
            {"onSurface", 0x1f1a1d},
            {"surfaceVariant", 0xeedee7},
            {"onSurfaceVariant", 0x4e444b},
            {"outline", 0x80747b},
            {"outlineVariant", 0xd2c2cb},
            {"shadow", 0x000000},
            {"scrim", 0x000000},
            {"inverseSurface", 0x342f32},
            {"inverseOnSurface", 0xf8eef2},
            {"inversePrimary", 0xffabee},
    };
    // The dark values mirror the light ones: primary and inversePrimary swap (0xffabee, 0xab00a2),
    // and each dark on-container role equals the light container, e.g. onPrimaryContainer
    // 0xffd7f3.
    const std::pair<const char *, QRgb> dark[] = {
            {"primary", 0xffabee},
            {"onPrimary", 0x5c0057},
            {"primaryContainer", 0x83007b},
            {"onPrimaryContainer", 0xffd7f3},
            {"secondary", 0xdbbed1},
            {"onSecondary", 0x3e2a39},
            {"secondaryContainer", 0x554050},
            {"onSecondaryContainer", 0xf8daee},
            {"tertiary", 0xf5b9a5},
            {"onTertiary", 0x4c2619},
            {"tertiaryContainer", 0x663c2d},
            {"onTertiaryContainer", 0xffdbd0},
            {"error", 0xffb4ab},
            {"onError", 0x690005},
            {"errorContainer", 0x93000a},
            // Tone 90, as for the other "on container" roles (the first published
            // rule used 80 here, a slip later corrected).
            {"onErrorContainer", 0xffdad6},
            {"background", 0x1f1a1d},
            {"onBackground", 0xeae0e4},
            {"surface", 0x1f1a1d},
            {"onSurface", 0xeae0e4},
            {"surfaceVariant", 0x4e444b},
            {"onSurfaceVariant", 0xd2c2cb},
            {"outline", 0x9a8d95},
            {"outlineVariant", 0x4e444b},
            {"shadow", 0x000000},
            {"scrim", 0x000000},
            {"inverseSurface", 0xeae0e4},
            {"inverseOnSurface", 0x342f32},
            {"inversePrimary", 0xab00a2},
    };
    // Rows are named by seed, brightness and role, e.g. "#FA2BEC light primary".
    for (const auto &[role, rgb] : light)
        QTest::addRow("#FA2BEC light %s", role)
                << magenta << Brightness::Light << QString(role) << (rgb | 0xFF000000u);
    for (const auto &[role, rgb] : dark)
        QTest::addRow("#FA2BEC dark %s", role)
                << magenta << Brightness::Dark << QString(role) << (rgb | 0xFF000000u);

    // Spot checks of the baseline seed, each row with its own brightness.
    const std::tuple<const char *, Brightness, QRgb> baseline[] = {
            {"primary", Brightness::Light, 0x6750a4},   {"secondary", Brightness::Light, 0x625b71},
            {"tertiary", Brightness::Light, 0x7e5260},  {"surface", Brightness::Light, 0xfffbff},
            {"onSurface", Brightness::Light, 0x1c1b1e}, {"primary", Brightness::Dark, 0xcfbcff},
            {"secondary", Brightness::Dark, 0xcbc2db},  {"tertiary", Brightness::Dark, 0xefb8c8},
            {"surface", Brightness::Dark, 0x1c1b1e},    {"onSurface", Brightness::Dark, 0xe6e1e6},
    };
    for (const auto &[role, brightness, rgb] : baseline) {
        QTest::addRow("#6750A4 %s %s", brightness == Brightness::Dark ? "dark" : "light", role)
                << kBaselineSeed << brightness << QString(role) << (rgb | 0xFF000000u);
    }
    // Blue's primary is tone 40 of its core palette in light and tone 80 in dark: 0xff343dff and
    // 0xffbec2ff are the T40 and T80 rows of corePaletteOfBlue.
    QTest::newRow("blue light primary") << QColor(0, 0, 255) << Brightness::Light << "primary" << 0xff343dffu;
    QTest::newRow("blue dark primary") << QColor(0, 0, 255) << Brightness::Dark << "primary" << 0xffbec2ffu;
}

void TestTheme::generatedScheme()
{
    QFETCH(QColor, seed);
    QFETCH(Brightness, brightness);
    QFETCH(QString, role);
    QFETCH(QRgb, expected);
    const ColorScheme scheme = ColorScheme::fromSeed(seed, brightness);
    // The scheme records which brightness it was made for.
    QCOMPARE(scheme.brightness, brightness);
    QCOMPARE(hex(schemeRole(scheme, role)), hex(expected));
}

void TestTheme::publishedBaselineScheme_data()
{
    QTest::addColumn<Brightness>("brightness");
    QTest::addColumn<QString>("role");
    QTest::addColumn<QRgb>("expected");
    // The Material 3 baseline scheme as published (seed #6750A4). Its
    // palettes were made from their own key colours, so a tone may round one
    // step away from what the seed gives; the published error colours were
    // chosen by hand and are left out.
    const std::pair<const char *, QRgb> light[] = {
            {"primary", 0x6750A4},
            {"onPrimary", 0xFFFFFF},
            {"primaryContainer", 0xEADDFF},
            {"onPrimaryContainer", 0x21005D},
            {"inversePrimary", 0xD0BCFF},
            {"secondary", 0x625B71},
            {"onSecondary", 0xFFFFFF},
            {"secondaryContainer", 0xE8DEF8},
            {"onSecondaryContainer", 0x1D192B},
            {"tertiary", 0x7D5260},
            {"onTertiary", 0xFFFFFF},
            {"tertiaryContainer", 0xFFD8E4},
            {"onTertiaryContainer", 0x31111D},
            {"background", 0xFFFBFE},
            {"onBackground", 0x1C1B1F},
            {"surface", 0xFFFBFE},
            {"onSurface", 0x1C1B1F},
            {"surfaceVariant", 0xE7E0EC},
            {"onSurfaceVariant", 0x49454F},
            {"outline", 0x79747E},
            {"outlineVariant", 0xCAC4D0},
            {"inverseSurface", 0x313033},
            {"inverseOnSurface", 0xF4EFF4},
            {"surfaceContainerHighest", 0xE6E1E5},
            {"surfaceTint", 0x6750A4},
    };
    const std::pair<const char *, QRgb> dark[] = {
            {"primary", 0xD0BCFF},
            {"onPrimary", 0x381E72},
            {"primaryContainer", 0x4F378B},
            {"onPrimaryContainer", 0xEADDFF},
            {"inversePrimary", 0x6750A4},
            {"secondary", 0xCCC2DC},
            {"onSecondary", 0x332D41},
            {"secondaryContainer", 0x4A4458},
            {"onSecondaryContainer", 0xE8DEF8},
            {"tertiary", 0xEFB8C8},
            {"onTertiary", 0x492532},
            {"tertiaryContainer", 0x633B48},
            {"onTertiaryContainer", 0xFFD8E4},
            {"background", 0x1C1B1F},
            {"onBackground", 0xE6E1E5},
            {"surface", 0x1C1B1F},
            {"onSurface", 0xE6E1E5},
            {"surfaceVariant", 0x49454F},
            {"onSurfaceVariant", 0xCAC4D0},
            {"outline", 0x938F99},
            {"outlineVariant", 0x49454F},
            {"inverseSurface", 0xE6E1E5},
            {"inverseOnSurface", 0x313033},
    };
    // Alpha is ORed in as in generatedScheme_data; rows are named "light primary" and so on.
    for (const auto &[role, rgb] : light)
        QTest::addRow("light %s", role) << Brightness::Light << QString(role) << (rgb | 0xFF000000u);
    for (const auto &[role, rgb] : dark)
        QTest::addRow("dark %s", role) << Brightness::Dark << QString(role) << (rgb | 0xFF000000u);
}

void TestTheme::publishedBaselineScheme()
{
    QFETCH(Brightness, brightness);
    QFETCH(QString, role);
    QFETCH(QRgb, expected);
    // Generated from the seed, then compared with the published colour.
    const QColor actual = schemeRole(ColorScheme::fromSeed(kBaselineSeed, brightness), role);
    // Up to one step per channel passes: for outline, published #79747E, a result of #7A747E
    // passes and #7B747E fails.
    QVERIFY2(channelDistance(actual.rgb(), expected) <= 1,
             qPrintable(QStringLiteral("%1, published %2").arg(hex(actual), hex(expected))));
}

// ---------------------------------------------------------------- HUD theme

void TestTheme::hudPalette_data()
{
    QTest::addColumn<Brightness>("brightness");
    QTest::addColumn<QString>("role");
    QTest::addColumn<QColor>("expected");
    // The dark primary is the accent 0xFB7185 unchanged, the seed hudKeepsGeneratedRoles generates
    // from.
    const std::pair<const char *, QColor> dark[] = {
            {"primary", QColor(0xFB7185)},
            {"onPrimary", QColor(0x04070D)},
            {"secondary", QColor(0xA78BFA)},
            {"surface", QColor(0x0E1424)},
            {"onSurface", QColor(0xE7ECFA)},
            {"onSurfaceVariant", QColor(0x93A0BE)},
            {"surfaceContainerHighest", QColor(0x172036)},
            {"outline", QColor(0x26324D)},
            {"outlineVariant", QColor(0x26324D)},
            {"pageBackground", QColor(0x070A12)},
            {"bar", QColor(0x090D18)},
            {"drawer", QColor(0x0A0F1C)},
            {"inputFill", QColor(0x111A2E)},
            {"chipBackground", QColor(0x111A2E)},
            {"noticeBackground", QColor(0x111A2E)},
            {"noticeText", QColor(0xE7ECFA)},
    };
    // The light primary equals the mix row of colourHelpers, and the notice keeps its dark fill
    // and light text even here.
    const std::pair<const char *, QColor> light[] = {
            // The seed taken 45% of the way to black.
            {"primary", QColor(0x8A3E49)},
            {"onPrimary", QColor(Qt::white)},
            {"secondary", QColor(0xA78BFA)},
            {"surface", QColor(Qt::white)},
            {"onSurface", QColor(0x0B1020)},
            {"onSurfaceVariant", QColor(0x55607A)},
            {"surfaceContainerHighest", QColor(0xE9EDF7)},
            {"outline", QColor(0xD5DBEA)},
            {"outlineVariant", QColor(0xD5DBEA)},
            {"pageBackground", QColor(0xF3F5FB)},
            {"bar", QColor(Qt::white)},
            {"drawer", QColor(Qt::white)},
            {"inputFill", QColor(246, 248, 253)},
            {"chipBackground", QColor(0xF1F4FB)},
            {"noticeBackground", QColor(0x1A2236)},
            {"noticeText", QColor(0xE7ECFA)},
    };
    for (const auto &[role, color] : dark)
        QTest::addRow("dark %s", role) << Brightness::Dark << QString(role) << color;
    for (const auto &[role, color] : light)
        QTest::addRow("light %s", role) << Brightness::Light << QString(role) << color;
}

void TestTheme::hudPalette()
{
    QFETCH(Brightness, brightness);
    QFETCH(QString, role);
    QFETCH(QColor, expected);
    const HudTheme theme = buildHudTheme(brightness);
    QCOMPARE(theme.brightness, brightness);
    QCOMPARE(hex(hudRole(theme, role)), hex(expected));
}

void TestTheme::hudKeepsGeneratedRoles_data()
{
    QTest::addColumn<Brightness>("brightness");
    QTest::addColumn<QString>("role");
    // Roles the HUD leaves as generated; each must equal the scheme made from the accent seed for
    // the same brightness.
    const char *kept[] = {"error",
                          "onError",
                          "errorContainer",
                          "onErrorContainer",
                          "primaryContainer",
                          "onPrimaryContainer",
                          "secondaryContainer",
                          "onSecondaryContainer",
                          "tertiary",
                          "onTertiary",
                          "tertiaryContainer",
                          "onTertiaryContainer",
                          "surfaceVariant",
                          "inverseSurface",
                          "inverseOnSurface",
                          "inversePrimary",
                          "shadow",
                          "scrim"};
    // Every role runs for both brightnesses: 18 roles, 36 rows.
    for (Brightness b : {Brightness::Dark, Brightness::Light}) {
        for (const char *role : kept)
            QTest::addRow("%s %s", b == Brightness::Dark ? "dark" : "light", role) << b << QString(role);
    }
}

void TestTheme::hudKeepsGeneratedRoles()
{
    QFETCH(Brightness, brightness);
    QFETCH(QString, role);
    const ColorScheme generated = ColorScheme::fromSeed(QColor(0xFB7185), brightness);
    // The same role read from the HUD scheme and from a freshly generated scheme.
    QCOMPARE(hex(schemeRole(buildHudTheme(brightness).scheme, role)), hex(schemeRole(generated, role)));
}

void TestTheme::componentStylesPerBrightness_data()
{
    QTest::addColumn<QColor>("actual");
    QTest::addColumn<QColor>("expected");
    // Both themes are built once here; the rows carry the finished colours, so the test function
    // only compares them.
    const HudTheme dark = buildHudTheme(Brightness::Dark);
    const HudTheme light = buildHudTheme(Brightness::Light);
    // Opacities land in the alpha channel rounded to 8 bits: 92% = 235, 30% = 77, 22% = 56, 20% = 51.
    QTest::newRow("dark card fill: surface at 92%") << dark.card.color << QColor(0x0E, 0x14, 0x24, 235);
    QTest::newRow("light card fill: opaque surface") << light.card.color << QColor(Qt::white);
    QTest::newRow("dark card border: accent at 30%") << dark.card.borderColor << QColor(0xFB, 0x71, 0x85, 77);
    QTest::newRow("light card border: accent at 22%")
            << light.card.borderColor << QColor(0x8A, 0x3E, 0x49, 56);
    QTest::newRow("dark app bar") << dark.appBar.background << QColor(0x090D18);
    QTest::newRow("light app bar") << light.appBar.background << QColor(Qt::white);
    // Both app bar lines use alpha 89, 35% of 255 (89.25) rounded: the same opacity over either
    // accent.
    QTest::newRow("dark app bar line") << dark.appBar.borderColor << QColor(0xFB, 0x71, 0x85, 89);
    QTest::newRow("light app bar line") << light.appBar.borderColor << QColor(0x8A, 0x3E, 0x49, 89);
    QTest::newRow("dark nav bar indicator") << dark.navBar.indicator << QColor(0xFB, 0x71, 0x85, 51);
    QTest::newRow("light nav bar indicator") << light.navBar.indicator << QColor(0x8A, 0x3E, 0x49, 51);
    QTest::newRow("dark nav rail label") << dark.navRail.labelColor << QColor(0x93A0BE);
    QTest::newRow("light nav rail label") << light.navRail.labelColor << QColor(0x55607A);
    QTest::newRow("dark input fill") << dark.input.fill << QColor(0x111A2E);
    QTest::newRow("light input fill") << light.input.fill << QColor(246, 248, 253);
    QTest::newRow("light input border") << light.input.borderColor << QColor(0xD5DBEA);
    QTest::newRow("dark chip") << dark.chip.background << QColor(0x111A2E);
    QTest::newRow("light chip") << light.chip.background << QColor(0xF1F4FB);
    QTest::newRow("dark filled button text") << dark.filledButton.foreground << QColor(0x04070D);
    QTest::newRow("light filled button text") << light.filledButton.foreground << QColor(Qt::white);
    QTest::newRow("dark notice") << dark.notice.background << QColor(0x111A2E);
    QTest::newRow("light notice keeps a dark fill") << light.notice.background << QColor(0x1A2236);
    QTest::newRow("light notice text") << light.notice.text << QColor(0xE7ECFA);
    QTest::newRow("dark drawer") << dark.drawerStyle.background << QColor(0x0A0F1C);
    QTest::newRow("light drawer") << light.drawerStyle.background << QColor(Qt::white);
    QTest::newRow("dark switch track off") << dark.switchStyle.trackOff << QColor(0x26324D);
    QTest::newRow("light switch track off") << light.switchStyle.trackOff << QColor(0xD5DBEA);
    QTest::newRow("dark title colour") << dark.titleLarge.color << QColor(0xE7ECFA);
    QTest::newRow("light title colour") << light.titleLarge.color << QColor(0x0B1020);
    QTest::newRow("dark label colour") << dark.labelMedium.color << QColor(0x93A0BE);
    QTest::newRow("light label colour") << light.labelMedium.color << QColor(0x55607A);
    QTest::newRow("dark dialog") << dark.dialog.background << QColor(0x0E1424);
    QTest::newRow("light menu") << light.menu.background << QColor(Qt::white);
}

void TestTheme::componentStylesPerBrightness()
{
    QFETCH(QColor, actual);
    QFETCH(QColor, expected);
    // Hex text includes alpha, so a colour right in RGB but wrong in opacity fails.
    QCOMPARE(hex(actual), hex(expected));
}

void TestTheme::colourHelpers_data()
{
    QTest::addColumn<QColor>("actual");
    QTest::addColumn<QColor>("expected");
    // 0.5 × 255 = 127.5 rounds to 128, so half white over black is grey 128.
    QTest::newRow("over: half white on black") << overlay(Qt::white, 0.5, Qt::black) << QColor(128, 128, 128);
    // The bottom of the page gradient: accent at 5% over the page background.
    QTest::newRow("over: accent 5% on page")
            << overlay(QColor(0xFB7185), 0.05, QColor(0x070A12)) << QColor(19, 15, 24);
    // Only the opacity argument counts: a top colour with alpha 10 at opacity 1 covers the bottom
    // completely.
    QTest::newRow("over: top's own alpha is ignored")
            << overlay(QColor(255, 0, 0, 10), 1.0, Qt::black) << QColor(255, 0, 0);
    QTest::newRow("over: opacity above 1 clamps") << overlay(Qt::white, 1.5, Qt::black) << QColor(Qt::white);
    QTest::newRow("over: opacity below 0 clamps") << overlay(Qt::white, -0.5, Qt::black) << QColor(Qt::black);
    // 0.3 × 255 = 76.5 rounds to 77, the value the card border rows expect.
    QTest::newRow("alpha: keeps the colour")
            << withOpacity(QColor(0xFB7185), 0.3) << QColor(0xFB, 0x71, 0x85, 77);
    QTest::newRow("alpha: replaces an existing alpha")
            << withOpacity(QColor(1, 2, 3, 9), 1.0) << QColor(1, 2, 3, 255);
    QTest::newRow("alpha: clamps") << withOpacity(QColor(1, 2, 3), -1.0) << QColor(1, 2, 3, 0);
    // Each channel keeps 55%: 251 × 0.55 = 138.05 → 0x8A, 113 × 0.55 = 62.15 → 0x3E, 133 × 0.55 =
    // 73.15 → 0x49; this is the light accent.
    QTest::newRow("mix: towards black") << mix(QColor(0xFB7185), Qt::black, 0.45) << QColor(0x8A3E49);
}

void TestTheme::colourHelpers()
{
    QFETCH(QColor, actual);
    QFETCH(QColor, expected);
    QCOMPARE(hex(actual), hex(expected));
}

// ---------------------------------------------------------------- QML

void TestTheme::singletonIsSharedAndOwnedByCpp()
{
    // Called as a QML engine would call the singleton factory, with null engines: it must return
    // the one process-wide instance.
    Theme *theme = Theme::create(nullptr, nullptr);
    QCOMPARE(theme, Theme::instance());
    // C++ ownership keeps a QML engine's garbage collector from deleting the instance;
    // qmlReadsThemeValues relies on it surviving two engines.
    QCOMPARE(QJSEngine::objectOwnership(theme), QJSEngine::CppOwnership);
    // The shared instance starts dark, with the unmixed accent.
    QVERIFY(theme->dark());
    QCOMPARE(hex(theme->accent()), hex(QColor(0xFB7185)));
    QCOMPARE(hex(Theme::light().accent()), hex(QColor(0x8A3E49)));
}

void TestTheme::qmlReadsThemeValues()
{
    // A probe object reads plain values, nested style values and both colour helpers through the
    // Kalvora module.
    const QByteArray qml = R"(
        import QtQuick
        import Kalvora
        QtObject {
            property color accent: Theme.accent
            property bool dark: Theme.dark
            property real cardRadius: Theme.card.radius
            property color cardBorder: Theme.card.borderColor
            property int titleWeight: Theme.titleLarge.weight
            property real navBarLabelSize: Theme.navBar.labelSize
            property color faded: Theme.alpha(Theme.accent, 0.5)
            property color blended: Theme.over("#ffffff", 0.5, "#000000")
        })";
    for (int round = 0; round < 2; ++round) {
        // A second engine must find the same, still living instance.
        auto engine = std::make_unique<QQmlEngine>();
        // qrc:/qt/qml is the default resource prefix of QML modules, so import Kalvora resolves
        // from the built-in resources.
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        QQmlComponent component(engine.get());
        component.setData(qml, QUrl(QStringLiteral("qrc:/theme_probe.qml")));
        // create() gives the caller ownership; the unique_ptr lets the probe be deleted before its
        // engine.
        std::unique_ptr<QObject> probe(component.create());
        // A null probe means the QML failed to load; the component's errors are printed.
        QVERIFY2(probe, qPrintable(component.errorString()));
        QCOMPARE(hex(probe->property("accent").value<QColor>()), hex(QColor(0xFB7185)));
        QCOMPARE(probe->property("dark").toBool(), true);
        QCOMPARE(probe->property("cardRadius").toReal(), 16.0);
        QCOMPARE(hex(probe->property("cardBorder").value<QColor>()), hex(QColor(0xFB, 0x71, 0x85, 77)));
        QCOMPARE(probe->property("titleWeight").toInt(), 800);
        QCOMPARE(probe->property("navBarLabelSize").toReal(), 10.5);
        // 0.5 × 255 = 127.5 rounds to alpha 128.
        QCOMPARE(hex(probe->property("faded").value<QColor>()), hex(QColor(0xFB, 0x71, 0x85, 128)));
        QCOMPARE(hex(probe->property("blended").value<QColor>()), hex(QColor(128, 128, 128)));
        probe.reset();
        // The probe goes before the engine, and the check after shows the singleton outlived the
        // engine.
        engine.reset();
        QCOMPARE(hex(Theme::instance()->accent()), hex(QColor(0xFB7185)));
    }
}

// Replaces QTEST_MAIN: the QML tests need the offscreen platform and software backend set before
// the application starts.
KALVORA_TEST_MAIN(TestTheme)
#include "test_theme.moc"
