/*
 * Lays out and paints a member's chart lines as one picture. Each setter goes through relaidBy or
 * repaintedBy and emits changed only when that reports a change. relayout measures every line into
 * m_laid and sets the implicit height. updatePaintNode draws m_laid through a kept picture whose
 * key covers everything that alters the drawing.
 */
#include "screens/kalvora/chart_lines.h"

#include "screens/kalvora/chart_line.h"

namespace {

// A label or a value as a text that never shrinks or stops: it wraps
// between words, or anywhere in a word wider than its line.
LaidText laid(const QString &text, const QFont &font, qreal width)
{
    LaidText::Style style;
    // The minimum size equals the font's own pixel size, so the text cannot shrink below its font.
    style.minimumPixelSize = LaidText::pixelSizeOf(font);
    return LaidText::label(text, font, width, style);
}

// As wide as anything a label can hold: a label beside its value is as wide
// as its text.
constexpr qreal unbounded = 1e6;

} // namespace

ChartLines::ChartLines(QQuickItem *parent) : LaidTextItem(parent, WidthLays::Texts)
{
}

void ChartLines::setLines(const QVariantList &v)
{
    if (relaidBy(m_lines, v))
        Q_EMIT changed();
}

void ChartLines::setLabelFont(const QFont &v)
{
    if (relaidBy(m_labelFont, v))
        Q_EMIT changed();
}

void ChartLines::setValueFont(const QFont &v)
{
    if (relaidBy(m_valueFont, v))
        Q_EMIT changed();
}

void ChartLines::setLabelColor(const QColor &v)
{
    if (repaintedBy(m_labelColor, v))
        Q_EMIT changed();
}

void ChartLines::setValueColor(const QColor &v)
{
    if (repaintedBy(m_valueColor, v))
        Q_EMIT changed();
}

void ChartLines::setSpacing(qreal v)
{
    if (relaidBy(m_spacing, v))
        Q_EMIT changed();
}

QString ChartLines::spoken() const
{
    QStringList out;
    for (const QVariant &v : m_lines) {
        const ChartLine line = v.value<ChartLine>();
        // A line reads as "label: value"; lines are joined by newlines.
        out.append(line.label + QLatin1String(": ") + line.value);
    }
    return out.join(QLatin1Char('\n'));
}

void ChartLines::relayout()
{
    // Until the component is complete, fonts and width may still be unset, so nothing is measured.
    if (!isComponentComplete())
        return;
    m_laid.clear();
    m_laid.reserve(m_lines.size());
    qreal y = 0;
    for (const QVariant &v : std::as_const(m_lines)) {
        const ChartLine line = v.value<ChartLine>();
        Line l;
        // The label gets an unbounded width so it never wraps; its natural width then sets where
        // the value starts.
        l.label = laid(line.label + QLatin1String(": "), m_labelFont, unbounded);
        l.valueX = l.label.naturalWidth;
        // The value gets what the label leaves of the item's width, clamped at 0 when the label is
        // wider.
        l.value = laid(line.value, m_valueFont, std::max<qreal>(0, width() - l.valueX));
        l.color = line.color;
        l.y = y;
        // A line is as tall as its taller half: a label of 18 beside a value wrapped to 36, with
        // spacing 4, moves the next line down by 40.
        y += std::max(l.label.size.height(), l.value.size.height()) + m_spacing;
        m_laid.append(l);
    }
    // The spacing after the last line is taken back: three lines of 20 with spacing 4 give 68, not
    // 72; no lines give 0.
    setImplicitHeight(m_laid.isEmpty() ? 0 : y - m_spacing);
    update();
}

QByteArray ChartLines::key(qreal dpr, const QPointF &shift) const
{
    using K = KeptPicture;
    QByteArray key = "chart " + m_labelFont.key().toUtf8() + ' ' + m_valueFont.key().toUtf8() + ' ' + K::part(width())
                     + ' ' + K::part(implicitHeight()) + ' ' + K::part(dpr) + ' ' + K::part(shift.x()) + ' '
                     + K::part(shift.y()) + ' ' + K::part(m_labelColor) + ' ' + K::part(m_valueColor) + ' '
                     + K::part(m_spacing);
    // Separator bytes between texts keep different splits of the same characters from giving the
    // same key.
    for (const Line &l : m_laid)
        key += '\x1f' + l.label.shown.toUtf8() + '\x1e' + l.value.shown.toUtf8() + '\x1e' + K::part(l.color);
    return key;
}

QSGNode *ChartLines::updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *)
{
    // With no lines the size is empty.
    return pictureNode(oldNode, m_picture, m_laid.isEmpty() ? QSizeF() : QSizeF(width(), implicitHeight()),
                       [this](qreal dpr, const QPointF &shift) { return key(dpr, shift); },
                       [this](QPainter &painter, const QPointF &shift) {
                           for (const Line &l : m_laid) {
                               l.label.draw(painter, shift + QPointF(0, l.y), m_labelColor);
                               // A line's own valid colour overrides valueColor; labels always use
                               // labelColor.
                               l.value.draw(painter, shift + QPointF(l.valueX, l.y),
                                            l.color.isValid() ? l.color : m_valueColor);
                           }
                       });
}
