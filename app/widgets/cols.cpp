/*
 * Lays visible children out in one to three equal columns, row by row. Width changes and the
 * property setters give every child its cell width at once and ask for a polish; updatePolish then
 * sets widths again, reads heights, places children from arrange() and sets the implicit height.
 */
#include "widgets/cols.h"

#include <cmath>

Cols::Cols(QQuickItem *parent) : QQuickItem(parent) {}

int Cols::columnCount(qreal width, qreal minWidth)
{
    // A zero, negative or NaN width or minimum gives one column; otherwise 700 wide with minimum
    // 300 gives floor(2.33) = 2, and 1000 wide gives 3, the cap.
    if (!(minWidth > 0) || !(width > 0))
        return 1;
    return int(qBound<qreal>(1, std::floor(width / minWidth), 3));
}

ColsArrangement Cols::arrange(qreal width, qreal minWidth, qreal gap, const QList<qreal> &heights)
{
    ColsArrangement out;
    out.columns = columnCount(width, minWidth);
    // Gaps fall only between columns: 620 wide, 2 columns and gap 14 give cells of (620 - 14) / 2
    // = 303.
    const qreal cellWidth = qMax<qreal>(0, (width - gap * (out.columns - 1)) / out.columns);
    qreal top = 0;
    qreal rowHeight = 0;
    for (qsizetype i = 0; i < heights.size(); ++i) {
        const int column = int(i % out.columns);
        // Each new row starts below the tallest cell of the previous row plus the gap.
        if (column == 0 && i > 0) {
            top += rowHeight + gap;
            rowHeight = 0;
        }
        out.cells.append(QRectF(column * (cellWidth + gap), top, cellWidth, heights[i]));
        rowHeight = qMax(rowHeight, heights[i]);
    }
    out.height = heights.isEmpty() ? 0 : top + rowHeight;
    return out;
}

qreal Cols::cellWidth() const
{
    const int columns = columnCount(width(), m_minWidth);
    return qMax<qreal>(0, (width() - m_gap * (columns - 1)) / columns);
}

void Cols::giveWidths()
{
    const qreal w = cellWidth();
    for (QQuickItem *child : laidOutChildren())
        child->setWidth(w);
    polish();
}

void Cols::setMinWidth(qreal v)
{
    if (v == m_minWidth)
        return;
    m_minWidth = v;
    giveWidths();
    Q_EMIT minWidthChanged();
}

void Cols::setGap(qreal v)
{
    if (v == m_gap)
        return;
    m_gap = v;
    giveWidths();
    Q_EMIT gapChanged();
}

bool Cols::takesCell(const QQuickItem *child)
{
    // A Repeater sits among the children it makes but takes no cell.
    return !child->inherits("QQuickRepeater");
}

QList<QQuickItem *> Cols::laidOutChildren() const
{
    QList<QQuickItem *> out;
    for (QQuickItem *child : childItems()) {
        if (child->isVisible() && takesCell(child))
            out.append(child);
    }
    return out;
}

void Cols::itemChange(ItemChange change, const ItemChangeData &value)
{
    if (change == ItemChildAddedChange) {
        QQuickItem *child = value.item;
        // A child's height or visibility change moves the others, so each one triggers a polish.
        connect(child, &QQuickItem::heightChanged, this, &QQuickItem::polish);
        connect(child, &QQuickItem::visibleChanged, this, &QQuickItem::polish);
        // The width at once, before the child builds what it shows: text
        // laid out at a passing width is laid out again at the next frame.
        if (takesCell(child))
            child->setWidth(cellWidth());
        polish();
    } else if (change == ItemChildRemovedChange) {
        // Drops every connection from the leaving child to this grid.
        disconnect(value.item, nullptr, this, nullptr);
        polish();
    }
    QQuickItem::itemChange(change, value);
}

void Cols::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // Only width is acted on here: the grid's height is its own output, through the implicit
    // height.
    if (newGeometry.width() != oldGeometry.width())
        giveWidths();
}

void Cols::componentComplete()
{
    QQuickItem::componentComplete();
    // The first layout waits until QML has set every property and child.
    polish();
}

void Cols::updatePolish()
{
    const QList<QQuickItem *> children = laidOutChildren();
    // Widths first: a child's height may follow its width (wrapped text).
    const qreal w = cellWidth();
    for (QQuickItem *child : children)
        child->setWidth(w);

    QList<qreal> heights;
    for (QQuickItem *child : children)
        heights.append(child->height());
    const ColsArrangement a = arrange(width(), m_minWidth, m_gap, heights);
    // cells matches children one to one, because heights was built from the same list.
    for (qsizetype i = 0; i < children.size(); ++i)
        children[i]->setPosition(a.cells[i].topLeft());
    setImplicitHeight(a.height);
    if (a.columns != m_columns) {
        m_columns = a.columns;
        Q_EMIT columnsChanged();
    }
}
