/*
 * Draws a text item with a blurred glow behind it, laid out with QTextLayout. Every setter goes
 * through assign(), which lays the text out again to set the implicit size and then calls
 * refresh() so the canvas is drawn again. paintGlow() lays the text out at the box width, renders
 * it into an alpha mask, blurs and tints that mask into the glow, and draws the text over it.
 * canvasPicture() wraps the base picture in a KeptPicture lookup keyed by every input that affects
 * the pixels.
 */
#include "widgets/glow_text.h"

#include "widgets/hud_style.h"
#include "widgets/shadow_blur.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QTextLine>

#include <atomic>
#include <cmath>

namespace {

// Counts the pictures painted by the lambda in canvasPicture(), shared by every GlowText item and
// never reset; atomic, so counting and reading need no lock.
std::atomic<int> painted = 0;

} // namespace

GlowText::GlowText(QQuickItem *parent) : GlowItem(parent)
{
    // Sets the implicit size from the default values before any property is assigned.
    relayout();
}

// Shared body of the setters. An equal value does nothing, so a binding that reassigns the same
// value causes no layout, repaint or signal. Otherwise the implicit size is set before changed()
// is emitted, so listeners already see the new size.
template <typename T> void GlowText::assign(T &field, const T &value)
{
    if (field == value)
        return;
    field = value;
    relayout();
    Q_EMIT changed();
}

void GlowText::setText(const QString &v)
{
    assign(m_text, v);
}
void GlowText::setColor(const QColor &v)
{
    assign(m_color, v);
}
void GlowText::setPixelSize(qreal v)
{
    assign(m_pixelSize, v);
}
void GlowText::setWeight(int v)
{
    assign(m_weight, v);
}
void GlowText::setLetterSpacing(qreal v)
{
    assign(m_letterSpacing, v);
}
void GlowText::setFontFamily(const QString &v)
{
    assign(m_fontFamily, v);
}
void GlowText::setGlowColor(const QColor &v)
{
    assign(m_glowColor, v);
}
void GlowText::setGlowBlur(qreal v)
{
    assign(m_glowBlur, v);
}
void GlowText::setHorizontalAlignment(int v)
{
    assign(m_alignment, v);
}
void GlowText::setWrap(bool v)
{
    assign(m_wrap, v);
}

QColor GlowText::glowColor() const
{
    // An invalid m_glowColor, the default or after resetGlowColor(), falls back to the
    // hud::glowText shadow colour, which is the text colour at 55% opacity.
    return m_glowColor.isValid() ? m_glowColor : hud::glowText(m_color, m_pixelSize).shadowColor;
}

QFont GlowText::font() const
{
    // Starts from the application font so its other settings carry over. The pixel size is rounded
    // and kept at least 1 (0.4 gives 1), the weight is clamped to 1..1000, and the spacing is in
    // absolute pixels.
    QFont f = QGuiApplication::font();
    if (!m_fontFamily.isEmpty())
        f.setFamilies({m_fontFamily});
    f.setPixelSize(qMax(1, qRound(m_pixelSize)));
    f.setWeight(QFont::Weight(qBound(1, m_weight, 1000)));
    f.setLetterSpacing(QFont::AbsoluteSpacing, m_letterSpacing);
    return f;
}

qreal GlowText::overflow() const
{
    // Leaves room for three sigmas of the blur, rounded up. With the default blur 12, sigma is
    // 7.43 and the margin is ceil(22.28) = 23; blur 0 gives 0.
    return std::ceil(3 * hud::blurSigma(m_glowBlur));
}

QString GlowText::shownText(qreal width) const
{
    // Wrapped text, or text with no width limit, keeps the whole string; otherwise the single line
    // is cut with a trailing ellipsis.
    if (m_wrap || width <= 0)
        return m_text;
    return QFontMetricsF(font()).elidedText(m_text, Qt::ElideRight, width);
}

QSizeF GlowText::layoutText(QTextLayout &layout, qreal width) const
{
    QTextOption option;
    option.setWrapMode(m_wrap && width > 0 ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    layout.setFont(font());
    layout.setText(shownText(width));
    layout.setTextOption(option);
    layout.beginLayout();
    qreal y = 0;
    qreal widest = 0;
    const qreal factor = (m_alignment & Qt::AlignHCenter) ? 0.5 : (m_alignment & Qt::AlignRight) ? 1.0 : 0.0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // Without wrapping, the line width of 1e6 keeps the whole text on one line.
        line.setLineWidth(m_wrap && width > 0 ? width : 1e6);
        const qreal natural = line.naturalTextWidth();
        // A line wider than the box is clamped to x = 0 rather than pushed out to the left.
        const qreal x = width > 0 ? qMax<qreal>(0, (width - natural) * factor) : 0;
        line.setPosition(QPointF(x, y));
        y += line.height();
        widest = qMax(widest, natural);
    }
    layout.endLayout();
    // Rounded up to whole pixels so the size covers every glyph.
    return {std::ceil(widest), std::ceil(y)};
}

void GlowText::relayout()
{
    // The implicit width is always the natural unwrapped width. Only the height follows wrapping
    // at the current width, so a wrapped item grows taller as it narrows.
    QTextLayout natural;
    const QSizeF size = layoutText(natural, 0);
    qreal height = size.height();
    if (m_wrap && width() > 0) {
        QTextLayout wrapped;
        height = layoutText(wrapped, width()).height();
    }
    setImplicitSize(size.width(), height);
    refresh();
}

void GlowText::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    GlowItem::geometryChange(newGeometry, oldGeometry);
    // Only wrapped text needs its height computed again for a new width.
    if (m_wrap && newGeometry.width() != oldGeometry.width())
        relayout();
}

void GlowText::paintGlow(QPainter *painter, const QRectF &box, qreal dpr)
{
    QTextLayout layout;
    // The layout is done at the box width so that elision, wrapping and alignment match the item's
    // current size.
    layoutText(layout, box.width());
    const qreal margin = overflow();
    const QColor glow = glowColor();
    // A fully transparent glow skips the mask and the blur.
    if (glow.alpha() > 0) {
        // Painted once for each picture: the picture is kept whole.
        const QSize pixels = ((box.size() + QSizeF(2 * margin, 2 * margin)) * dpr).toSize();
        QImage mask(pixels, QImage::Format_Alpha8);
        mask.fill(0);
        {
            QPainter p(&mask);
            p.setRenderHint(QPainter::Antialiasing);
            p.setRenderHint(QPainter::TextAntialiasing);
            p.scale(dpr, dpr);
            // Format_Alpha8 keeps only coverage, so any opaque pen works here.
            p.setPen(Qt::black);
            layout.draw(&p, QPointF(margin, margin));
        }
        // Sigma is scaled by dpr because the mask is in device pixels. Setting the dpr on the
        // result makes it draw at its logical size, and the margin offset lines it up with the
        // text.
        QImage shadow = hud::tintedShadow(std::move(mask), hud::blurSigma(m_glowBlur) * dpr, glow);
        shadow.setDevicePixelRatio(dpr);
        painter->drawImage(box.topLeft() - QPointF(margin, margin), shadow);
    }
    painter->setPen(m_color);
    // The text is drawn last, over its own glow.
    layout.draw(painter, box.topLeft());
}

QImage GlowText::canvasPicture(const QSize &pixels, qreal dpr)
{
    using K = KeptPicture;
    // The key joins every input that changes the pixels: text and font separated by a control
    // byte, then the colours, blur, alignment, wrap, logical size, pixel size and dpr. Reals use
    // 17 significant digits and colours their 64-bit RGBA, so different values give different
    // keys.
    const QByteArray key = "text " + m_text.toUtf8() + '\x1f' + font().toString().toUtf8() + '\x1f' + K::part(m_color)
                           + ' ' + K::part(glowColor()) + ' ' + K::part(m_glowBlur) + ' '
                           + QByteArray::number(m_alignment) + ' ' + QByteArray::number(int(m_wrap)) + ' '
                           + K::part(width()) + ' ' + K::part(height()) + ' ' + QByteArray::number(pixels.width())
                           + ' ' + QByteArray::number(pixels.height()) + ' ' + K::part(dpr);
    // The lambda paints through the base class and counts each painting in `painted`.
    return m_picture.picture(key, [&] {
        ++painted;
        return GlowItem::canvasPicture(pixels, dpr);
    });
}

int GlowText::picturesPainted()
{
    return painted;
}
