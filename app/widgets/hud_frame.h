/*
 * Declares the QML panel item whose look is a BoxDecoration computed from six properties.
 * decoration() overrides the DecoratedItem hook, and all six properties share one changed()
 * signal.
 */
#pragma once

#include "widgets/decorated_item.h"

#include <QColor>

// The glowing panel of the heads-up look (see hud::hudPanel); children are
// drawn over it. HudPanel binds its theme colours.
class HudFrame : public DecoratedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qreal glow READ glow WRITE setGlow NOTIFY changed)
    // Unset means the accent.
    Q_PROPERTY(QColor tint READ tint WRITE setTint RESET resetTint NOTIFY changed)
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY changed)
    Q_PROPERTY(bool dark READ dark WRITE setDark NOTIFY changed)
    Q_PROPERTY(QColor accent READ accent WRITE setAccent NOTIFY changed)
    Q_PROPERTY(QColor surface READ surface WRITE setSurface NOTIFY changed)

public:
    explicit HudFrame(QQuickItem *parent = nullptr);

    // Built again from the fields on each call; nothing is cached here.
    BoxDecoration decoration() const override;

    qreal glow() const { return m_glow; }
    void setGlow(qreal v);
    QColor tint() const { return m_tint; }
    void setTint(const QColor &v);
    // hudPanel reads an invalid colour as the accent.
    void resetTint() { setTint(QColor()); }
    qreal radius() const { return m_radius; }
    void setRadius(qreal v);
    bool dark() const { return m_dark; }
    void setDark(bool v);
    QColor accent() const { return m_accent; }
    void setAccent(const QColor &v);
    QColor surface() const { return m_surface; }
    void setSurface(const QColor &v);

Q_SIGNALS:
    // Emitted for every property, so a binding on any one of them is evaluated again after any
    // change.
    void changed();

private:
    template <typename T> void assign(T &field, const T &value);

    // Scales the neon shadows of dark panels: 0.2 gives blurs of 3.6 and 7.2.
    qreal m_glow = 0.2;
    QColor m_tint;
    qreal m_radius = 16;
    bool m_dark = true;
    QColor m_accent {0xFB, 0x71, 0x85};
    QColor m_surface {0x0E, 0x14, 0x24};
};
