#include "screens/forecast/heat_labels.h"

#include "widgets/pixel_places.h"

#include <QPainter>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QTextLayout>

#include <atomic>
#include <cmath>

namespace {

std::atomic<int> namesPainted = 0;

} // namespace

HeatLabels::HeatLabels(QQuickItem *parent) : LaidTextItem(parent)
{
}

LaidText HeatLabels::layAverage(const QString &text, const QFont &font, qreal width)
{
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setAlignment(Qt::AlignHCenter);
    option.setUseDesignMetrics(true);
    QTextLayout layout(text, font);
    layout.setTextOption(option);
    LaidText out;
    out.pixelSize = LaidText::pixelSizeOf(font);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, 0));
        out.size = QSizeF(width, line.height());
        out.lines = 1;
    }
    layout.endLayout();
    if (line.isValid())
        out.glyphs.append(line.glyphRuns());
    out.shown = text;
    return out;
}

void HeatLabels::setGrid(HeatmapModel *grid)
{
    if (m_grid == grid)
        return;
    disconnect(m_gridReset);
    m_grid = grid;
    // The rows change at the model's reset, before the map's repeaters make
    // their rows again.
    if (grid)
        m_gridReset = connect(grid, &QAbstractItemModel::modelReset, this, &HeatLabels::relayout);
    relayout();
    Q_EMIT gridChanged();
}

void HeatLabels::setNameWidth(qreal v)
{
    if (relaidBy(m_nameWidth, v))
        Q_EMIT styleChanged();
}

void HeatLabels::setAveragesX(qreal v)
{
    if (m_averagesX == v)
        return;
    // Only the averages' column moves.
    m_averagesX = v;
    for (Row &row : m_rows)
        row.averagePlace.setX(v);
    setImplicitWidth(m_averagesX + m_averageWidth);
    update();
    Q_EMIT styleChanged();
}

void HeatLabels::setAverageWidth(qreal v)
{
    if (relaidBy(m_averageWidth, v))
        Q_EMIT styleChanged();
}

void HeatLabels::setRowHeight(qreal v)
{
    if (relaidBy(m_rowHeight, v))
        Q_EMIT styleChanged();
}

void HeatLabels::setFont(const QFont &v)
{
    if (relaidBy(m_font, v))
        Q_EMIT styleChanged();
}

void HeatLabels::setColor(const QColor &v)
{
    if (relaidBy(m_color, v))
        Q_EMIT styleChanged();
}

void HeatLabels::setFamilyColor(const QColor &v)
{
    if (relaidBy(m_familyColor, v))
        Q_EMIT styleChanged();
}

void HeatLabels::setMinimumPixelSize(int v)
{
    if (relaidBy(m_minimumPixelSize, v))
        Q_EMIT styleChanged();
}

void HeatLabels::relayout()
{
    // Laid out once every property has its first value.
    if (!isComponentComplete())
        return;
    const QList<qreal> heightsBefore = rowHeights();
    const QString spokenBefore = spoken();

    QList<Row> rows;
    if (m_grid) {
        QFont averageFont = m_font;
        averageFont.setWeight(QFont::Weight(averageWeight));
        qreal top = 0;
        for (const HeatmapModel::Row &r : m_grid->rows()) {
            const bool family = r.kind == HeatmapModel::CollectiveRow;
            QFont nameFont = m_font;
            nameFont.setWeight(QFont::Weight(family ? familyNameWeight : nameWeight));
            Row row;
            row.top = top;
            row.fullName = r.name;
            // What the user typed may be cut after two lines; the map's
            // own rows always show in full.
            LaidText::Style style;
            style.maximumLines = r.kind == HeatmapModel::MemberRow ? 2 : 4;
            style.minimumPixelSize = m_minimumPixelSize;
            style.lineHeight = nameLineHeight;
            row.name = LaidText::label(r.name, nameFont, m_nameWidth, style);
            row.height = std::max(m_rowHeight, row.name.size.height() + namePadding);
            // Centred on the row as a label anchored to its middle is: on a
            // whole pixel of the row.
            row.namePlace = QPointF(0, top + pixelplaces::centred(row.height, row.name.size.height()));
            row.nameColor = r.color.isValid() ? r.color : m_color;
            row.average = layAverage(r.avg, averageFont, m_averageWidth);
            row.averagePlace = QPointF(m_averagesX, top + (row.height - row.average.size.height()) / 2);
            row.averageColor = family ? m_familyColor : m_color;
            top += row.height;
            rows.append(std::move(row));
        }
    }
    m_rows = std::move(rows);
    const QList<qreal> heights = rowHeights();
    qreal total = 0;
    for (qreal h : heights)
        total += h;
    setImplicitSize(m_averagesX + m_averageWidth, total);
    update();
    if (heights != heightsBefore || spoken() != spokenBefore)
        Q_EMIT rowsChanged();
}

QList<qreal> HeatLabels::rowHeights() const
{
    QList<qreal> heights;
    heights.reserve(m_rows.size());
    for (const Row &row : m_rows)
        heights.append(row.height);
    return heights;
}

QString HeatLabels::spoken() const
{
    QStringList lines;
    lines.reserve(m_rows.size());
    for (const Row &row : m_rows) {
        const QString name = QString(row.fullName).replace(QLatin1Char('\n'), QLatin1Char(' '));
        lines.append(row.average.shown.isEmpty() ? name : name + QLatin1String(": ") + row.average.shown);
    }
    return lines.join(QLatin1Char('\n'));
}

const HeatLabels::Row *HeatLabels::rowAt(int row) const
{
    return row >= 0 && row < m_rows.size() ? &m_rows.at(row) : nullptr;
}

QRectF HeatLabels::nameRect(int row) const
{
    const Row *r = rowAt(row);
    return r ? QRectF(r->namePlace, r->name.size) : QRectF();
}

QRectF HeatLabels::averageRect(int row) const
{
    const Row *r = rowAt(row);
    return r ? QRectF(r->averagePlace, r->average.size) : QRectF();
}

QString HeatLabels::shownName(int row) const
{
    const Row *r = rowAt(row);
    return r ? r->name.shown : QString();
}

QString HeatLabels::shownAverage(int row) const
{
    const Row *r = rowAt(row);
    return r ? r->average.shown : QString();
}

bool HeatLabels::nameTruncated(int row) const
{
    const Row *r = rowAt(row);
    return r && r->name.truncated;
}

int HeatLabels::namePicturesPainted()
{
    return namesPainted;
}

QByteArray HeatLabels::namesKey(qreal dpr) const
{
    using K = KeptPicture;
    QByteArray key = "names " + m_font.key().toUtf8() + ' ' + K::part(m_nameWidth) + ' ' + K::part(dpr) + ' '
                     + QByteArray::number(m_minimumPixelSize);
    for (const Row &row : m_rows)
        key += '\x1f' + row.name.shown.toUtf8() + '\x1e' + QByteArray::number(row.name.pixelSize) + ' '
               + K::part(row.namePlace.y()) + ' ' + K::part(row.nameColor);
    return key;
}

QByteArray HeatLabels::averagesKey(qreal dpr) const
{
    using K = KeptPicture;
    QByteArray key = "averages " + m_font.key().toUtf8() + ' ' + K::part(m_averageWidth) + ' ' + K::part(dpr);
    for (const Row &row : m_rows)
        key += '\x1f' + row.average.shown.toUtf8() + '\x1e' + K::part(row.averagePlace.y()) + ' '
               + K::part(row.averageColor);
    return key;
}

QImage HeatLabels::paintNames(qreal dpr) const
{
    ++namesPainted;
    return painted(QSizeF(m_nameWidth, implicitHeight()), dpr, [&](QPainter &painter) {
        for (const Row &row : m_rows)
            row.name.draw(painter, row.namePlace, row.nameColor);
    });
}

QImage HeatLabels::paintAverages(qreal dpr) const
{
    return painted(QSizeF(m_averageWidth, implicitHeight()), dpr, [&](QPainter &painter) {
        for (const Row &row : m_rows)
            row.average.draw(painter, QPointF(0, row.averagePlace.y()), row.averageColor);
    });
}

QSGNode *HeatLabels::updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *)
{
    QQuickWindow *w = window();
    if (!w || m_rows.isEmpty()) {
        delete oldNode;
        return nullptr;
    }
    const qreal dpr = w->effectiveDevicePixelRatio();
    // One image node per column that has a picture.
    QSGNode *root = oldNode ? oldNode : new QSGNode;
    while (QSGNode *child = root->firstChild()) {
        root->removeChildNode(child);
        delete child;
    }
    const auto show = [&](const QImage &picture, qreal x) {
        if (picture.isNull())
            return;
        QSGImageNode *node = w->createImageNode();
        node->setOwnsTexture(true);
        node->setTexture(w->createTextureFromImage(picture));
        node->setFiltering(QSGTexture::Nearest);
        node->setRect(QRectF(QPointF(x, 0), picture.deviceIndependentSize()));
        root->appendChildNode(node);
    };
    show(m_namesPicture.picture(namesKey(dpr), [&] { return paintNames(dpr); }), 0);
    show(m_averagesPicture.picture(averagesKey(dpr), [&] { return paintAverages(dpr); }), m_averagesX);
    return root;
}

HeatColumns::HeatColumns(QQuickItem *parent) : LaidTextItem(parent)
{
}

void HeatColumns::setLabels(const QStringList &v)
{
    if (relaidBy(m_labels, v))
        Q_EMIT changed();
}

void HeatColumns::setSlotWidth(qreal v)
{
    if (relaidBy(m_slotWidth, v))
        Q_EMIT changed();
}

void HeatColumns::setFont(const QFont &v)
{
    if (relaidBy(m_font, v))
        Q_EMIT changed();
}

void HeatColumns::setColor(const QColor &v)
{
    if (repaintedBy(m_color, v))
        Q_EMIT changed();
}

void HeatColumns::setMinimumPixelSize(int v)
{
    if (relaidBy(m_minimumPixelSize, v))
        Q_EMIT changed();
}

void HeatColumns::relayout()
{
    if (!isComponentComplete())
        return;
    LaidText::Style style;
    style.minimumPixelSize = m_minimumPixelSize;
    style.alignment = Qt::AlignHCenter;
    m_laid.clear();
    m_laid.reserve(m_labels.size());
    for (const QString &label : std::as_const(m_labels))
        m_laid.append(LaidText::label(label, m_font, m_slotWidth, style));
    setImplicitWidth(m_slotWidth * m_labels.size());
    update();
}

void HeatColumns::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    LaidTextItem::geometryChange(newGeometry, oldGeometry);
    // The labels are centred in the item's height.
    if (newGeometry.height() != oldGeometry.height())
        update();
}

QRectF HeatColumns::labelRect(int column) const
{
    if (column < 0 || column >= m_laid.size())
        return {};
    const QSizeF size = m_laid.at(column).size;
    return {column * m_slotWidth, (height() - size.height()) / 2, size.width(), size.height()};
}

QString HeatColumns::shownLabel(int column) const
{
    return column >= 0 && column < m_laid.size() ? m_laid.at(column).shown : QString();
}

QByteArray HeatColumns::key(qreal dpr) const
{
    using K = KeptPicture;
    QByteArray key = "columns " + m_font.key().toUtf8() + ' ' + K::part(m_slotWidth) + ' ' + K::part(height()) + ' '
                     + K::part(dpr) + ' ' + K::part(m_color) + ' ' + QByteArray::number(m_minimumPixelSize);
    for (const LaidText &label : m_laid)
        key += '\x1f' + label.shown.toUtf8() + '\x1e' + QByteArray::number(label.pixelSize);
    return key;
}

QSGNode *HeatColumns::updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *)
{
    QQuickWindow *w = window();
    const qreal dpr = w ? w->effectiveDevicePixelRatio() : 1;
    const QImage picture = w && !m_laid.isEmpty() ? m_picture.picture(key(dpr), [&] {
        return painted(QSizeF(m_slotWidth * m_laid.size(), height()), dpr, [&](QPainter &painter) {
            for (int c = 0; c < m_laid.size(); ++c)
                m_laid.at(c).draw(painter, labelRect(c).topLeft(), m_color);
        });
    }) : QImage();
    return showPicture(oldNode, picture);
}
