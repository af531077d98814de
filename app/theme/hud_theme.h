#pragma once

#include "theme/color_scheme.h"
#include "theme/theme_styles.h"

#include <QColor>

// The HUD look: near-black blue surfaces, a coral-pink accent with a violet
// second colour and thin tinted borders. The scheme is generated from the
// accent as seed and then pinned to the brand colours below; everything the
// brand does not pin (error, containers, tertiary, ...) stays generated.
struct HudTheme
{
    Brightness brightness = Brightness::Dark;
    // accent = scheme.primary, on accent = scheme.onPrimary,
    // muted = scheme.onSurfaceVariant.
    ColorScheme scheme;

    // Roles outside the scheme.
    QColor background; // page background
    QColor bar; // app bar, navigation rail and bar
    QColor drawer;
    QColor inputFill;
    QColor chipBackground;
    QColor noticeBackground;
    QColor noticeText;

    AppBarStyle appBar;
    CardStyle card;
    NavRailStyle navRail;
    NavBarStyle navBar;
    DrawerStyle drawerStyle;
    ListTileStyle listTile;
    InputStyle input;
    FilledButtonStyle filledButton;
    OutlinedButtonStyle outlinedButton;
    TextButtonStyle textButton;
    FabStyle fab;
    ChipStyle chip;
    SegmentedStyle segmented;
    DividerStyle divider;
    DialogStyle dialog;
    SheetStyle sheet;
    NoticeStyle notice;
    MenuStyle menu;
    ProgressStyle progress;
    SwitchStyle switchStyle;
    HudTextStyle titleLarge;
    HudTextStyle titleMedium;
    HudTextStyle labelMedium;

    bool dark() const { return brightness == Brightness::Dark; }
    QColor accent() const { return scheme.primary; }
    QColor muted() const { return scheme.onSurfaceVariant; }
};

// The seed every HUD scheme is generated from.
inline constexpr QRgb kHudSeed = 0xFFFB7185;

HudTheme buildHudTheme(Brightness brightness);

// The same colour with the given opacity (0..1).
QColor withOpacity(const QColor &color, qreal opacity);
// `top` at the given opacity laid over the opaque `base`: an opaque colour.
QColor overlay(const QColor &top, qreal opacity, const QColor &base);
// From `from` towards `to` by `amount` (0 = from, 1 = to), channel by channel.
QColor mix(const QColor &from, const QColor &to, qreal amount);
