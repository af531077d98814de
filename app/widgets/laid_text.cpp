#include "widgets/laid_text.h"

#include "widgets/text_fit.h"

#include <QCache>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <cmath>

namespace {

int labelsSetAfresh = 0;

constexpr QChar ellipsis(0x2026);

} // namespace

LaidText LaidText::label(const QString &text, const QFont &font, qreal width, const Style &style)
{
    // Kept by everything that decides them, bounded by the length of their
    // keys and the number of their glyphs. (Set on the GUI thread only,
    // where the labels are.)
    static QCache<QString, LaidText> kept(256 * 1024);
    const QChar gap(0x1f);
    const QString key = font.toString() + gap + QString::number(width, 'g', 17) + gap
                        + QString::number(style.maximumLines) + gap + QString::number(style.minimumPixelSize) + gap
                        + QString::number(style.lineHeight, 'g', 17) + gap + QString::number(int(style.alignment))
                        + gap + text;
    if (const LaidText *found = kept.object(key))
        return *found;
    ++labelsSetAfresh;
    LaidText laid = set(text, font, width, style);
    qsizetype glyphs = 0;
    for (const QGlyphRun &run : std::as_const(laid.glyphs))
        glyphs += run.glyphIndexes().size();
    kept.insert(key, new LaidText(laid), key.size() + glyphs);
    return laid;
}

void LaidText::draw(QPainter &painter, const QPointF &at, const QColor &color) const
{
    painter.setPen(color);
    for (const QGlyphRun &run : glyphs)
        painter.drawGlyphRun(at, run);
}

int LaidText::pixelSizeOf(const QFont &font)
{
    return font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
}

int LaidText::labelsSet()
{
    return labelsSetAfresh;
}

LaidText LaidText::set(const QString &text, const QFont &base, qreal width, const Style &style)
{
    const int maximumLines = style.maximumLines;
    const int minimumPixelSize = style.minimumPixelSize;
    // A word wider than the line makes the whole name smaller, with a pixel
    // to spare (shaped text does not scale quite linearly), down to the
    // smallest size; below it the word breaks.
    const int size = pixelSizeOf(base);
    const qreal widest = TextFit::widestLine(text, false, base, width);
    qreal shrink = 1;
    if (widest > width && width > 0 && size > 0)
        shrink = std::max(qreal(minimumPixelSize) / size, std::floor(size * (width - 1) / widest) / size);
    QFont font = base;
    font.setPixelSize(qRound(size * shrink));

    QString laid = text;
    laid.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setAlignment(style.alignment);
    // Laid out as the application's labels are: in the font's design
    // metrics, without hinting's rounding of advances.
    option.setUseDesignMetrics(true);
    QTextLayout layout(laid, font);
    layout.setTextOption(option);
    layout.setCacheEnabled(true);

    LaidText out;
    out.pixelSize = font.pixelSize();
    QStringList shown;
    qreal height = 0;
    QTextLine last;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        if (out.lines == maximumLines) {
            // One line too many: the last line shown is cut.
            line.setLineWidth(width);
            out.truncated = true;
            break;
        }
        // The last line allowed is filled to its end, not broken between
        // words, as a label that may be cut fills it.
        const bool lastAllowed = out.lines == maximumLines - 1;
        if (lastAllowed) {
            QTextOption anywhere = option;
            anywhere.setWrapMode(QTextOption::WrapAnywhere);
            layout.setTextOption(anywhere);
        }
        line.setLineWidth(width);
        if (lastAllowed)
            layout.setTextOption(option);
        line.setPosition(QPointF(0, height));
        height += line.height() * style.lineHeight;
        out.naturalWidth = std::max(out.naturalWidth, line.naturalTextWidth());
        last = line;
        ++out.lines;
    }
    layout.endLayout();

    for (int i = 0; i < out.lines; ++i) {
        const QTextLine line = layout.lineAt(i);
        if (out.truncated && i == out.lines - 1)
            break;
        out.glyphs.append(line.glyphRuns());
        shown.append(laid.mid(line.textStart(), line.textLength()));
    }
    if (out.truncated) {
        // The last line shown ends in an ellipsis: what follows it is cut
        // to make room for it where the wrapping broke the line; where the
        // user broke it, its line break gives way to the ellipsis.
        const QFontMetricsF metrics(font);
        QString cut = laid.mid(last.textStart(), last.textLength());
        if (cut.endsWith(QChar::LineSeparator)) {
            cut.back() = ellipsis;
            if (metrics.horizontalAdvance(ellipsis) + last.naturalTextWidth() >= width)
                cut = metrics.elidedText(cut, Qt::ElideRight, width);
        } else {
            const QTextLine next = layout.lineAt(out.lines);
            cut = metrics.elidedText(laid.mid(last.textStart(), last.textLength() + next.textLength()),
                                     Qt::ElideRight, width);
        }
        QTextLayout elided(cut, font);
        elided.setTextOption(option);
        elided.beginLayout();
        QTextLine line = elided.createLine();
        line.setLineWidth(width);
        line.setPosition(last.position());
        elided.endLayout();
        out.glyphs.append(line.glyphRuns());
        shown.append(cut);
    }
    // A label whose lines stand closer than the font's own line height is
    // as tall as its lines and the whole pixels they gave up on one line.
    const qreal fontHeight = std::ceil(QFontMetricsF(font).height());
    height += std::max(0, int((1.0 - style.lineHeight) * fontHeight));
    out.size = QSizeF(width, height);
    out.shown = shown.join(QChar::LineSeparator);
    return out;
}
