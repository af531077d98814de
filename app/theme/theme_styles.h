#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

// How each standard control of the HUD look is drawn: colours (with their
// opacity in the alpha channel), corner radii, paddings, text weights and
// letter spacings. Plain values, read by the QML controls through Theme.

// App bar: bar colour, a thin accent line at the bottom, the title at the start.
struct AppBarStyle
{
    Q_GADGET
    QML_VALUE_TYPE(appBarStyle)
    Q_PROPERTY(QColor background MEMBER background)
    Q_PROPERTY(QColor foreground MEMBER foreground)
    Q_PROPERTY(QColor borderColor MEMBER borderColor)
    Q_PROPERTY(qreal titleSize MEMBER titleSize)
    Q_PROPERTY(qreal titleLetterSpacing MEMBER titleLetterSpacing)
    Q_PROPERTY(int titleWeight MEMBER titleWeight)
public:
    QColor background;
    QColor foreground;
    QColor borderColor;
    qreal titleSize = 0;
    qreal titleLetterSpacing = 0;
    int titleWeight = 0;
};

struct CardStyle
{
    Q_GADGET
    QML_VALUE_TYPE(cardStyle)
    Q_PROPERTY(QColor color MEMBER color)
    Q_PROPERTY(qreal radius MEMBER radius)
    Q_PROPERTY(QColor borderColor MEMBER borderColor)
public:
    QColor color;
    qreal radius = 0;
    QColor borderColor;
};

struct NavRailStyle
{
    Q_GADGET
    QML_VALUE_TYPE(navRailStyle)
    Q_PROPERTY(QColor background MEMBER background)
    Q_PROPERTY(QColor labelColor MEMBER labelColor)
    Q_PROPERTY(QColor labelSelectedColor MEMBER labelSelectedColor)
    Q_PROPERTY(qreal labelSize MEMBER labelSize)
    Q_PROPERTY(qreal labelSpacing MEMBER labelSpacing)
    Q_PROPERTY(int labelSelectedWeight MEMBER labelSelectedWeight)
    Q_PROPERTY(qreal labelSelectedSpacing MEMBER labelSelectedSpacing)
    Q_PROPERTY(QColor iconColor MEMBER iconColor)
    Q_PROPERTY(QColor iconSelectedColor MEMBER iconSelectedColor)
    Q_PROPERTY(QColor indicator MEMBER indicator)
public:
    QColor background;
    QColor labelColor;
    QColor labelSelectedColor;
    qreal labelSize = 0;
    qreal labelSpacing = 0;
    int labelSelectedWeight = 0;
    qreal labelSelectedSpacing = 0;
    QColor iconColor;
    QColor iconSelectedColor;
    QColor indicator;
};

struct NavBarStyle
{
    Q_GADGET
    QML_VALUE_TYPE(navBarStyle)
    Q_PROPERTY(QColor background MEMBER background)
    Q_PROPERTY(QColor indicator MEMBER indicator)
    Q_PROPERTY(qreal labelSize MEMBER labelSize)
    Q_PROPERTY(int labelSelectedWeight MEMBER labelSelectedWeight)
    Q_PROPERTY(int labelWeight MEMBER labelWeight)
    Q_PROPERTY(QColor labelSelectedColor MEMBER labelSelectedColor)
    Q_PROPERTY(QColor labelColor MEMBER labelColor)
    Q_PROPERTY(QColor iconSelectedColor MEMBER iconSelectedColor)
    Q_PROPERTY(QColor iconColor MEMBER iconColor)
public:
    QColor background;
    QColor indicator;
    qreal labelSize = 0;
    int labelSelectedWeight = 0;
    int labelWeight = 0;
    QColor labelSelectedColor;
    QColor labelColor;
    QColor iconSelectedColor;
    QColor iconColor;
};

struct DrawerStyle
{
    Q_GADGET
    QML_VALUE_TYPE(drawerStyle)
    Q_PROPERTY(QColor background MEMBER background)
public:
    QColor background;
};

// Selected text and icon colour, icon colour, selected row fill.
struct ListTileStyle
{
    Q_GADGET
    QML_VALUE_TYPE(listTileStyle)
    Q_PROPERTY(QColor selectedColor MEMBER selectedColor)
    Q_PROPERTY(QColor iconColor MEMBER iconColor)
    Q_PROPERTY(QColor selectedBackground MEMBER selectedBackground)
public:
    QColor selectedColor;
    QColor iconColor;
    QColor selectedBackground;
};

// Text fields: padding on every side; border widths in pixels.
struct InputStyle
{
    Q_GADGET
    QML_VALUE_TYPE(inputStyle)
    Q_PROPERTY(QColor labelColor MEMBER labelColor)
    Q_PROPERTY(QColor fill MEMBER fill)
    Q_PROPERTY(qreal padding MEMBER padding)
    Q_PROPERTY(QColor borderColor MEMBER borderColor)
    Q_PROPERTY(qreal borderWidth MEMBER borderWidth)
    Q_PROPERTY(qreal radius MEMBER radius)
    Q_PROPERTY(QColor focusedBorderColor MEMBER focusedBorderColor)
    Q_PROPERTY(qreal focusedBorderWidth MEMBER focusedBorderWidth)
public:
    QColor labelColor;
    QColor fill;
    qreal padding = 0;
    QColor borderColor;
    qreal borderWidth = 0;
    qreal radius = 0;
    QColor focusedBorderColor;
    qreal focusedBorderWidth = 0;
};

struct FilledButtonStyle
{
    Q_GADGET
    QML_VALUE_TYPE(filledButtonStyle)
    Q_PROPERTY(QColor background MEMBER background)
    Q_PROPERTY(QColor foreground MEMBER foreground)
    Q_PROPERTY(qreal radius MEMBER radius)
    Q_PROPERTY(qreal paddingH MEMBER paddingH)
    Q_PROPERTY(qreal paddingV MEMBER paddingV)
    Q_PROPERTY(int weight MEMBER weight)
    Q_PROPERTY(qreal letterSpacing MEMBER letterSpacing)
public:
    QColor background;
    QColor foreground;
    qreal radius = 0;
    qreal paddingH = 0;
    qreal paddingV = 0;
    int weight = 0;
    qreal letterSpacing = 0;
};

struct OutlinedButtonStyle
{
    Q_GADGET
    QML_VALUE_TYPE(outlinedButtonStyle)
    Q_PROPERTY(QColor foreground MEMBER foreground)
    Q_PROPERTY(QColor borderColor MEMBER borderColor)
    Q_PROPERTY(qreal radius MEMBER radius)
    Q_PROPERTY(int weight MEMBER weight)
    Q_PROPERTY(qreal letterSpacing MEMBER letterSpacing)
public:
    QColor foreground;
    QColor borderColor;
    qreal radius = 0;
    int weight = 0;
    qreal letterSpacing = 0;
};

struct TextButtonStyle
{
    Q_GADGET
    QML_VALUE_TYPE(textButtonStyle)
    Q_PROPERTY(QColor foreground MEMBER foreground)
public:
    QColor foreground;
};

// Floating action button.
struct FabStyle
{
    Q_GADGET
    QML_VALUE_TYPE(fabStyle)
    Q_PROPERTY(QColor background MEMBER background)
    Q_PROPERTY(QColor foreground MEMBER foreground)
    Q_PROPERTY(qreal radius MEMBER radius)
public:
    QColor background;
    QColor foreground;
    qreal radius = 0;
};

struct ChipStyle
{
    Q_GADGET
    QML_VALUE_TYPE(chipStyle)
    Q_PROPERTY(QColor background MEMBER background)
    Q_PROPERTY(qreal radius MEMBER radius)
    Q_PROPERTY(QColor borderColor MEMBER borderColor)
public:
    QColor background;
    qreal radius = 0;
    QColor borderColor;
};

// Segmented buttons; unselected segments are transparent.
struct SegmentedStyle
{
    Q_GADGET
    QML_VALUE_TYPE(segmentedStyle)
    Q_PROPERTY(QColor selectedBackground MEMBER selectedBackground)
    Q_PROPERTY(QColor selectedForeground MEMBER selectedForeground)
    Q_PROPERTY(QColor foreground MEMBER foreground)
    Q_PROPERTY(QColor borderColor MEMBER borderColor)
public:
    QColor selectedBackground;
    QColor selectedForeground;
    QColor foreground;
    QColor borderColor;
};

struct DividerStyle
{
    Q_GADGET
    QML_VALUE_TYPE(dividerStyle)
    Q_PROPERTY(QColor color MEMBER color)
    Q_PROPERTY(qreal thickness MEMBER thickness)
public:
    QColor color;
    qreal thickness = 0;
};

struct DialogStyle
{
    Q_GADGET
    QML_VALUE_TYPE(dialogStyle)
    Q_PROPERTY(QColor background MEMBER background)
    Q_PROPERTY(qreal radius MEMBER radius)
    Q_PROPERTY(QColor borderColor MEMBER borderColor)
public:
    QColor background;
    qreal radius = 0;
    QColor borderColor;
};

// Bottom sheet: only the top corners are rounded.
struct SheetStyle
{
    Q_GADGET
    QML_VALUE_TYPE(sheetStyle)
    Q_PROPERTY(QColor background MEMBER background)
    Q_PROPERTY(qreal radius MEMBER radius)
    Q_PROPERTY(QColor borderColor MEMBER borderColor)
public:
    QColor background;
    qreal radius = 0;
    QColor borderColor;
};

// Floating notice (snack bar).
struct NoticeStyle
{
    Q_GADGET
    QML_VALUE_TYPE(noticeStyle)
    Q_PROPERTY(QColor background MEMBER background)
    Q_PROPERTY(QColor text MEMBER text)
    Q_PROPERTY(qreal radius MEMBER radius)
    Q_PROPERTY(QColor borderColor MEMBER borderColor)
public:
    QColor background;
    QColor text;
    qreal radius = 0;
    QColor borderColor;
};

// Pop-up menu.
struct MenuStyle
{
    Q_GADGET
    QML_VALUE_TYPE(menuStyle)
    Q_PROPERTY(QColor background MEMBER background)
    Q_PROPERTY(qreal radius MEMBER radius)
    Q_PROPERTY(QColor borderColor MEMBER borderColor)
public:
    QColor background;
    qreal radius = 0;
    QColor borderColor;
};

struct ProgressStyle
{
    Q_GADGET
    QML_VALUE_TYPE(progressStyle)
    Q_PROPERTY(QColor color MEMBER color)
public:
    QColor color;
};

struct SwitchStyle
{
    Q_GADGET
    QML_VALUE_TYPE(switchStyle)
    Q_PROPERTY(QColor thumbOn MEMBER thumbOn)
    Q_PROPERTY(QColor thumbOff MEMBER thumbOff)
    Q_PROPERTY(QColor trackOn MEMBER trackOn)
    Q_PROPERTY(QColor trackOff MEMBER trackOff)
public:
    QColor thumbOn;
    QColor thumbOff;
    QColor trackOn;
    QColor trackOff;
};

// A text style's colour, weight (100..900 scale) and letter spacing.
struct HudTextStyle
{
    Q_GADGET
    QML_VALUE_TYPE(hudTextStyle)
    Q_PROPERTY(QColor color MEMBER color)
    Q_PROPERTY(int weight MEMBER weight)
    Q_PROPERTY(qreal letterSpacing MEMBER letterSpacing)
public:
    QColor color;
    int weight = 0;
    qreal letterSpacing = 0;
};

// The type scale: every text size of the application, in logical pixels,
// from the smallest caption to the large score figures. QML sets
// font.pixelSize from these, never from a number of its own.
struct TypeScale
{
    Q_GADGET
    QML_VALUE_TYPE(typeScale)
    Q_PROPERTY(int caption MEMBER caption CONSTANT)
    Q_PROPERTY(int labelSmall MEMBER labelSmall CONSTANT)
    Q_PROPERTY(int bodySmall MEMBER bodySmall CONSTANT)
    Q_PROPERTY(int bodyMedium MEMBER bodyMedium CONSTANT)
    Q_PROPERTY(int bodyLarge MEMBER bodyLarge CONSTANT)
    Q_PROPERTY(int titleSmall MEMBER titleSmall CONSTANT)
    Q_PROPERTY(int titleMedium MEMBER titleMedium CONSTANT)
    Q_PROPERTY(int titleLarge MEMBER titleLarge CONSTANT)
    Q_PROPERTY(int headlineSmall MEMBER headlineSmall CONSTANT)
    Q_PROPERTY(int headlineMedium MEMBER headlineMedium CONSTANT)
    Q_PROPERTY(int headlineLarge MEMBER headlineLarge CONSTANT)
    Q_PROPERTY(int displaySmall MEMBER displaySmall CONSTANT)
    Q_PROPERTY(int displayMedium MEMBER displayMedium CONSTANT)
    Q_PROPERTY(int displayLarge MEMBER displayLarge CONSTANT)
    Q_PROPERTY(int score MEMBER score CONSTANT)
public:
    int caption = 10;
    int labelSmall = 11;
    int bodySmall = 12;
    int bodyMedium = 13;
    int bodyLarge = 14;
    int titleSmall = 15;
    int titleMedium = 16;
    int titleLarge = 17;
    int headlineSmall = 18;
    int headlineMedium = 20;
    int headlineLarge = 22;
    int displaySmall = 24;
    int displayMedium = 26;
    int displayLarge = 28;
    // The big figure of a score ring.
    int score = 40;
};

// State layers: the opacity of the content colour laid over a control while
// it is hovered, focused or pressed.
struct StateLayers
{
    Q_GADGET
    QML_VALUE_TYPE(stateLayers)
    Q_PROPERTY(qreal hoverFaint MEMBER hoverFaint CONSTANT)
    Q_PROPERTY(qreal hoverSubtle MEMBER hoverSubtle CONSTANT)
    Q_PROPERTY(qreal hover MEMBER hover CONSTANT)
    Q_PROPERTY(qreal pressed MEMBER pressed CONSTANT)
    Q_PROPERTY(qreal pressedStrong MEMBER pressedStrong CONSTANT)
public:
    // Large surfaces (a whole field or row).
    qreal hoverFaint = 0.04;
    // List entries, segments and navigation entries.
    qreal hoverSubtle = 0.06;
    // Buttons and focused controls.
    qreal hover = 0.08;
    qreal pressed = 0.12;
    // Small icon buttons, which need a stronger press to show.
    qreal pressedStrong = 0.14;
};
