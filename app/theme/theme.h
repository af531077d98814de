/*
 * Publishes a single, dark HudTheme to QML as read-only properties. Each getter copies one field
 * out of the const m_t, either a scheme role or one of the HUD's own surfaces and component
 * styles, so QML bindings read values fixed when the singleton was constructed. Because m_t is
 * const and every property is CONSTANT with no notify signal, changing a colour means changing
 * buildHudTheme, not setting a value here. type() and state() are the exception: they return
 * default-constructed values, not fields of m_t.
 */
#pragma once

#include "theme/hud_theme.h"

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

// Forward declarations are enough because create() only takes pointers.
class QJSEngine;
class QQmlEngine;

// The theme as QML sees it: the dark HUD theme, which is the one the
// application always shows. Colours and component styles never change while
// the application runs.
class Theme : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(bool dark READ dark CONSTANT)
    Q_PROPERTY(QColor accent READ accent CONSTANT)
    Q_PROPERTY(QColor onAccent READ onAccent CONSTANT)
    Q_PROPERTY(QColor secondary READ secondary CONSTANT)
    Q_PROPERTY(QColor surface READ surface CONSTANT)
    Q_PROPERTY(QColor onSurface READ onSurface CONSTANT)
    Q_PROPERTY(QColor muted READ muted CONSTANT)
    Q_PROPERTY(QColor surfaceContainerHighest READ surfaceContainerHighest CONSTANT)
    Q_PROPERTY(QColor outline READ outline CONSTANT)
    Q_PROPERTY(QColor outlineVariant READ outlineVariant CONSTANT)
    Q_PROPERTY(QColor background READ background CONSTANT)
    Q_PROPERTY(QColor bar READ bar CONSTANT)
    Q_PROPERTY(QColor drawer READ drawer CONSTANT)
    Q_PROPERTY(QColor inputFill READ inputFill CONSTANT)
    Q_PROPERTY(QColor chipBackground READ chipBackground CONSTANT)
    Q_PROPERTY(QColor noticeBackground READ noticeBackground CONSTANT)
    Q_PROPERTY(QColor noticeText READ noticeText CONSTANT)
    Q_PROPERTY(QColor error READ error CONSTANT)
    Q_PROPERTY(QColor onError READ onError CONSTANT)
    Q_PROPERTY(QColor primaryContainer READ primaryContainer CONSTANT)
    Q_PROPERTY(QColor onPrimaryContainer READ onPrimaryContainer CONSTANT)
    Q_PROPERTY(QColor secondaryContainer READ secondaryContainer CONSTANT)
    Q_PROPERTY(QColor onSecondaryContainer READ onSecondaryContainer CONSTANT)
    Q_PROPERTY(QColor tertiary READ tertiary CONSTANT)
    Q_PROPERTY(QColor onTertiary READ onTertiary CONSTANT)
    Q_PROPERTY(QColor tertiaryContainer READ tertiaryContainer CONSTANT)
    Q_PROPERTY(QColor onTertiaryContainer READ onTertiaryContainer CONSTANT)
    Q_PROPERTY(QColor errorContainer READ errorContainer CONSTANT)
    Q_PROPERTY(QColor onErrorContainer READ onErrorContainer CONSTANT)
    Q_PROPERTY(QColor surfaceVariant READ surfaceVariant CONSTANT)
    Q_PROPERTY(QColor inverseSurface READ inverseSurface CONSTANT)
    Q_PROPERTY(QColor inverseOnSurface READ inverseOnSurface CONSTANT)
    Q_PROPERTY(QColor shadow READ shadow CONSTANT)
    Q_PROPERTY(QColor scrim READ scrim CONSTANT)

    Q_PROPERTY(AppBarStyle appBar READ appBar CONSTANT)
    Q_PROPERTY(CardStyle card READ card CONSTANT)
    Q_PROPERTY(NavRailStyle navRail READ navRail CONSTANT)
    Q_PROPERTY(NavBarStyle navBar READ navBar CONSTANT)
    Q_PROPERTY(DrawerStyle drawerStyle READ drawerStyle CONSTANT)
    Q_PROPERTY(ListTileStyle listTile READ listTile CONSTANT)
    Q_PROPERTY(InputStyle input READ input CONSTANT)
    Q_PROPERTY(FilledButtonStyle filledButton READ filledButton CONSTANT)
    Q_PROPERTY(OutlinedButtonStyle outlinedButton READ outlinedButton CONSTANT)
    Q_PROPERTY(TextButtonStyle textButton READ textButton CONSTANT)
    Q_PROPERTY(FabStyle fab READ fab CONSTANT)
    Q_PROPERTY(ChipStyle chip READ chip CONSTANT)
    Q_PROPERTY(SegmentedStyle segmented READ segmented CONSTANT)
    Q_PROPERTY(DividerStyle divider READ divider CONSTANT)
    Q_PROPERTY(DialogStyle dialog READ dialog CONSTANT)
    Q_PROPERTY(SheetStyle sheet READ sheet CONSTANT)
    Q_PROPERTY(NoticeStyle notice READ notice CONSTANT)
    Q_PROPERTY(MenuStyle menu READ menu CONSTANT)
    Q_PROPERTY(ProgressStyle progress READ progress CONSTANT)
    Q_PROPERTY(SwitchStyle switchStyle READ switchStyle CONSTANT)
    Q_PROPERTY(HudTextStyle titleLarge READ titleLarge CONSTANT)
    Q_PROPERTY(HudTextStyle titleMedium READ titleMedium CONSTANT)
    Q_PROPERTY(HudTextStyle labelMedium READ labelMedium CONSTANT)
    Q_PROPERTY(TypeScale type READ type CONSTANT)
    Q_PROPERTY(StateLayers state READ state CONSTANT)

public:
    // Returns the same function-local static that create() hands to QML, so C++ callers and QML
    // share one object.
    static Theme *instance();
    // The one instance for QML; it stays owned by C++.
    static Theme *create(QQmlEngine *qmlEngine, QJSEngine *jsEngine);

    // The theme behind the properties, and the light variant (built for
    // completeness, never shown).
    const HudTheme &hud() const { return m_t; }
    // Builds a new HudTheme on each call, generating the scheme again; nothing caches it.
    static HudTheme light() { return buildHudTheme(Brightness::Light); }

    // The colour with its alpha set to `opacity` (0..1).
    Q_INVOKABLE QColor alpha(const QColor &color, qreal opacity) const;
    // `top` at `opacity` laid over the opaque `base`: an opaque colour.
    Q_INVOKABLE QColor over(const QColor &top, qreal opacity, const QColor &base) const;

    // True for as long as the constructor builds m_t with Brightness::Dark.
    bool dark() const { return m_t.dark(); }
    // The brand primary that applyPalette pinned over the generated one; most component styles use
    // it as their accent.
    QColor accent() const { return m_t.scheme.primary; }
    QColor onAccent() const { return m_t.scheme.onPrimary; }
    QColor secondary() const { return m_t.scheme.secondary; }
    QColor surface() const { return m_t.scheme.surface; }
    QColor onSurface() const { return m_t.scheme.onSurface; }
    // The scheme's onSurfaceVariant, the same colour HudTheme::muted() returns.
    QColor muted() const { return m_t.scheme.onSurfaceVariant; }
    QColor surfaceContainerHighest() const { return m_t.scheme.surfaceContainerHighest; }
    QColor outline() const { return m_t.scheme.outline; }
    // Equal to outline, since applyPalette copies outline into it.
    QColor outlineVariant() const { return m_t.scheme.outlineVariant; }
    // The colours from background to noticeText are the HUD's own roles outside the scheme, set
    // only by applyPalette.
    QColor background() const { return m_t.background; }
    QColor bar() const { return m_t.bar; }
    QColor drawer() const { return m_t.drawer; }
    QColor inputFill() const { return m_t.inputFill; }
    QColor chipBackground() const { return m_t.chipBackground; }
    QColor noticeBackground() const { return m_t.noticeBackground; }
    QColor noticeText() const { return m_t.noticeText; }
    // The error, container, tertiary, surface variant, inverse, shadow and scrim roles are left as
    // ColorScheme::fromSeed generated them from kHudSeed; applyPalette never touches them.
    QColor error() const { return m_t.scheme.error; }
    QColor onError() const { return m_t.scheme.onError; }
    // Generated from the seed, so these containers are not adjusted to the pinned primary and
    // secondary.
    QColor primaryContainer() const { return m_t.scheme.primaryContainer; }
    QColor onPrimaryContainer() const { return m_t.scheme.onPrimaryContainer; }
    QColor secondaryContainer() const { return m_t.scheme.secondaryContainer; }
    QColor onSecondaryContainer() const { return m_t.scheme.onSecondaryContainer; }
    QColor tertiary() const { return m_t.scheme.tertiary; }
    QColor onTertiary() const { return m_t.scheme.onTertiary; }
    QColor tertiaryContainer() const { return m_t.scheme.tertiaryContainer; }
    QColor onTertiaryContainer() const { return m_t.scheme.onTertiaryContainer; }
    QColor errorContainer() const { return m_t.scheme.errorContainer; }
    QColor onErrorContainer() const { return m_t.scheme.onErrorContainer; }
    QColor surfaceVariant() const { return m_t.scheme.surfaceVariant; }
    QColor inverseSurface() const { return m_t.scheme.inverseSurface; }
    QColor inverseOnSurface() const { return m_t.scheme.inverseOnSurface; }
    QColor shadow() const { return m_t.scheme.shadow; }
    QColor scrim() const { return m_t.scheme.scrim; }

    // Component styles are returned by value; each was filled by applyComponentStyles from the
    // pinned colours.
    AppBarStyle appBar() const { return m_t.appBar; }
    CardStyle card() const { return m_t.card; }
    NavRailStyle navRail() const { return m_t.navRail; }
    NavBarStyle navBar() const { return m_t.navBar; }
    DrawerStyle drawerStyle() const { return m_t.drawerStyle; }
    ListTileStyle listTile() const { return m_t.listTile; }
    InputStyle input() const { return m_t.input; }
    FilledButtonStyle filledButton() const { return m_t.filledButton; }
    OutlinedButtonStyle outlinedButton() const { return m_t.outlinedButton; }
    TextButtonStyle textButton() const { return m_t.textButton; }
    FabStyle fab() const { return m_t.fab; }
    ChipStyle chip() const { return m_t.chip; }
    SegmentedStyle segmented() const { return m_t.segmented; }
    DividerStyle divider() const { return m_t.divider; }
    DialogStyle dialog() const { return m_t.dialog; }
    SheetStyle sheet() const { return m_t.sheet; }
    NoticeStyle notice() const { return m_t.notice; }
    MenuStyle menu() const { return m_t.menu; }
    ProgressStyle progress() const { return m_t.progress; }
    SwitchStyle switchStyle() const { return m_t.switchStyle; }
    // The titles use onSurface and labelMedium the muted colour, as applyComponentStyles sets
    // them.
    HudTextStyle titleLarge() const { return m_t.titleLarge; }
    HudTextStyle titleMedium() const { return m_t.titleMedium; }
    HudTextStyle labelMedium() const { return m_t.labelMedium; }
    // Not stored in m_t: each read returns a default-constructed TypeScale.
    TypeScale type() const { return {}; }
    // Likewise a default-constructed StateLayers on each read.
    StateLayers state() const { return {}; }

private:
    // Private, so instance() is the only way to get a Theme.
    Theme();

    // Set in the constructor's initialiser list, the only place a const member can be set, and
    // never changed afterwards.
    const HudTheme m_t;
};
