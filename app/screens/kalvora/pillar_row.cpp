/*
 * Lays out a row of pillar columns, each an icon glyph, a ScoreCellItem square below it, and a
 * shrink-to-fit name under that. relayout() makes or drops the squares to match the pillars,
 * places them, and lays out the icons and names into m_laid. updatePaintNode then draws every icon
 * and name into one kept picture, named by key(). The property setters go through relaidBy or
 * repaintedBy and emit changed() only when those report a change. setPillars deletes every square
 * first, so each new list of pillars gets fresh squares. The columns share the width equally once
 * the spacing is taken out.
 */
#include "screens/kalvora/pillar_row.h"

#include "screens/kalvora/pillar_score.h"
#include "screens/kalvora/score_cell.h"
#include "widgets/pixel_places.h"

#include <QGuiApplication>

namespace {

// The icon font's glyph for `name`, centred across a box as wide as the
// icon, as an Icon sets it.
LaidText icon(const QString &name)
{
    // The icon is set at 16 pixels with no letter spacing. Its minimum size equals its size, so
    // the glyph never shrinks to fit.
    QFont font = QGuiApplication::font();
    font.setFamilies({QStringLiteral("Material Icons")});
    font.setPixelSize(int(PillarRow::iconSize));
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0);
    LaidText::Style style;
    style.minimumPixelSize = font.pixelSize();
    style.alignment = Qt::AlignHCenter;
    return LaidText::label(name, font, PillarRow::iconSize, style);
}

} // namespace

PillarRow::PillarRow(QQuickItem *parent) : LaidTextItem(parent, WidthLays::Texts)
{
}

void PillarRow::setPillars(const QVariantList &v)
{
    if (m_pillars == v)
        return;
    // New pillars get new squares, shaded at once, as a repeater's rows
    // would be; a square fades only when its own score changes.
    qDeleteAll(m_cells);
    m_cells.clear();
    // m_cells is already empty here, so the next layout counts no squares as made and completes
    // every new one.
    relaidBy(m_pillars, v);
    Q_EMIT changed();
}

void PillarRow::setLabelFont(const QFont &v)
{
    if (relaidBy(m_labelFont, v))
        Q_EMIT changed();
}

void PillarRow::setLabelColor(const QColor &v)
{
    if (repaintedBy(m_labelColor, v))
        Q_EMIT changed();
}

void PillarRow::setMinimumPixelSize(int v)
{
    if (relaidBy(m_minimumPixelSize, v))
        Q_EMIT changed();
}

void PillarRow::setSpacing(qreal v)
{
    if (relaidBy(m_spacing, v))
        Q_EMIT changed();
}

qreal PillarRow::columnWidth() const
{
    const qsizetype n = m_pillars.size();
    // Worked example: width 280, 4 pillars and spacing 8 give (280 − 3 × 8) / 4 = 64. With no
    // pillars this returns 0 and never divides by zero.
    return n > 0 ? (width() - (n - 1) * m_spacing) / n : 0;
}

void PillarRow::relayout()
{
    if (!isComponentComplete())
        return;
    const qsizetype n = m_pillars.size();
    // Extra squares go from the end. The remaining squares keep their indices, so their tap
    // connections still report the right column.
    while (m_cells.size() > n)
        delete m_cells.takeLast();
    // Squares below this count are complete already and are only updated in the loop below.
    const qsizetype made = m_cells.size();
    while (m_cells.size() < n) {
        // Given its first values as a square of a page is, before it is
        // complete; into the window after its construction, so that it
        // readies the window's faces as it enters it.
        auto *cell = new ScoreCellItem;
        static_cast<QQmlParserStatus *>(cell)->classBegin();
        cell->setParentItem(this);
        cell->setParent(this);
        cell->setObjectName(QStringLiteral("memberScore"));
        cell->setStrong(true);
        const int index = int(m_cells.size());
        connect(cell, &ScoreCellItem::tapped, this, [this, index] { Q_EMIT tapped(index); });
        m_cells.append(cell);
    }

    const qreal cw = columnWidth();
    // Stacking: the icon fills 0 to 16, the square starts at 16 + 4 = 20, and the names start at
    // 20 + 33 + 4 = 57.
    const qreal cellTop = iconSize + gap;
    const qreal labelTop = cellTop + ScoreCellItem::squareHeight + 2 * ScoreCellItem::margin + gap;
    LaidText::Style style;
    style.minimumPixelSize = m_minimumPixelSize;
    style.alignment = Qt::AlignHCenter;
    // The laid columns are rebuilt on every layout; none are kept from the last one.
    m_laid.clear();
    m_laid.reserve(n);
    qreal labelsHeight = 0;
    for (qsizetype i = 0; i < n; ++i) {
        // An entry that is not a PillarScore yields a default one: empty texts and a score of 0.
        const PillarScore p = m_pillars.at(i).value<PillarScore>();
        // With cw 64 and spacing 8, column 2 starts at 2 × 72 = 144.
        const qreal x = i * (cw + m_spacing);
        ScoreCellItem *cell = m_cells.at(i);
        cell->setPillar(p.pillar);
        cell->setScore(p.score);
        cell->setCellWidth(cw - 2 * ScoreCellItem::margin);
        cell->setPosition(QPointF(x, cellTop));
        cell->setSize(QSizeF(cw, ScoreCellItem::squareHeight + 2 * ScoreCellItem::margin));
        if (i >= made)
            static_cast<QQmlParserStatus *>(cell)->componentComplete();

        Column c;
        c.icon = icon(p.icon);
        // Centred by anchors: on a whole pixel of the column; the glyph
        // centred on the icon's square box.
        c.iconPlace = QPointF(x + pixelplaces::centred(cw, iconSize), (iconSize - c.icon.size.height()) / 2);
        c.iconColor = p.color;
        c.label = LaidText::label(p.label, m_labelFont, cw, style);
        c.labelPlace = QPointF(x, labelTop);
        // The tallest name sets the row's height, so shorter names leave space below them.
        labelsHeight = std::max(labelsHeight, c.label.size.height());
        m_laid.append(std::move(c));
    }
    // With no pillars the row takes no height, even though the icon and square offsets are fixed.
    setImplicitHeight(n > 0 ? labelTop + labelsHeight : 0);
    update();
}

QByteArray PillarRow::key(qreal dpr, const QPointF &shift) const
{
    using K = KeptPicture;
    // The key holds everything that changes the drawn pixels: font, size, device pixel ratio,
    // shift, label colour, spacing and minimum size, then each column's shown icon text, icon
    // colour, shown name and its pixel size. \x1f starts a column and \x1e separates its fields,
    // so neighbouring texts cannot run together into the same key.
    QByteArray key = "pillars " + m_labelFont.key().toUtf8() + ' ' + K::part(width()) + ' '
                     + K::part(implicitHeight()) + ' ' + K::part(dpr) + ' ' + K::part(shift.x()) + ' '
                     + K::part(shift.y()) + ' ' + K::part(m_labelColor) + ' ' + K::part(m_spacing) + ' '
                     + QByteArray::number(m_minimumPixelSize);
    for (const Column &c : m_laid)
        key += '\x1f' + c.icon.shown.toUtf8() + '\x1e' + K::part(c.iconColor) + '\x1e' + c.label.shown.toUtf8()
               + '\x1e' + QByteArray::number(c.label.pixelSize);
    return key;
}

QSGNode *PillarRow::updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *)
{
    // When no columns are laid, an empty size is passed instead of the item's size.
    return pictureNode(oldNode, m_picture, m_laid.isEmpty() ? QSizeF() : QSizeF(width(), implicitHeight()),
                       [this](qreal dpr, const QPointF &shift) { return key(dpr, shift); },
                       [this](QPainter &painter, const QPointF &shift) {
                           for (const Column &c : m_laid) {
                               // Each icon takes its pillar's own colour; every name takes the
                               // shared label colour.
                               c.icon.draw(painter, shift + c.iconPlace, c.iconColor);
                               c.label.draw(painter, shift + c.labelPlace, m_labelColor);
                           }
                       });
}
