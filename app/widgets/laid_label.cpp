#include "widgets/laid_label.h"

#include <QFontMetricsF>

#include <cmath>

namespace {

// As wide as any text: a label without a width is as wide as its text.
constexpr qreal unbounded = 1e6;

} // namespace

LaidLabel::LaidLabel(QQuickItem *parent) : LaidTextItem(parent, WidthLays::Texts)
{
}

void LaidLabel::setText(const QString &v)
{
    if (relaidBy(m_text, v))
        Q_EMIT changed();
}

void LaidLabel::setFont(const QFont &v)
{
    if (relaidBy(m_font, v))
        Q_EMIT changed();
}

void LaidLabel::setColor(const QColor &v)
{
    if (repaintedBy(m_color, v))
        Q_EMIT changed();
}

void LaidLabel::relayout()
{
    if (!isComponentComplete())
        return;
    // It never shrinks: a word wider than the line breaks.
    LaidText::Style style;
    style.minimumPixelSize = LaidText::pixelSizeOf(m_font);
    if (m_text.isEmpty()) {
        m_laid = LaidText();
        // An empty text is one line tall, as a Text's is.
        m_laid.size = QSizeF(0, std::ceil(QFontMetricsF(m_font).height()));
    } else {
        m_laid = LaidText::label(m_text, m_font, widthValid() && width() > 0 ? width() : unbounded, style);
    }
    setImplicitSize(m_laid.naturalWidth, m_laid.size.height());
    update();
}

QSGNode *LaidLabel::updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *)
{
    using K = KeptPicture;
    // Nothing to draw for an empty text.
    const QSizeF size = m_laid.glyphs.isEmpty() ? QSizeF()
                                                : QSizeF(std::max(width(), m_laid.naturalWidth), m_laid.size.height());
    return pictureNode(
        oldNode, m_picture, size,
        [&](qreal dpr, const QPointF &shift) {
            return "label " + m_font.key().toUtf8() + ' ' + K::part(size.width()) + ' ' + K::part(dpr) + ' '
                   + K::part(shift.x()) + ' ' + K::part(shift.y()) + ' ' + K::part(m_color) + ' '
                   + m_laid.shown.toUtf8();
        },
        [this](QPainter &painter, const QPointF &shift) { m_laid.draw(painter, shift, m_color); });
}
