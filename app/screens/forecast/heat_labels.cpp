#include "screens/forecast/heat_labels.h"

#include "widgets/pixel_places.h"
#include "widgets/text_fit.h"

#include <QCache>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QTextLayout>

#include <atomic>
#include <cmath>

namespace {

std::atomic<int> namesPainted = 0;
int labelsSetAfresh = 0;

constexpr QChar ellipsis(0x2026);

int pixelSizeOf(const QFont &font)
{
    return font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
}

QImage paintedColumn(qreal width, qreal height, qreal dpr, const auto &paint)
{
    const QSize pixels(int(std::ceil(width * dpr)), int(std::ceil(height * dpr)));
    if (pixels.isEmpty())
        return {};
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    paint(painter);
    return image;
}

void drawText(QPainter &painter, const HeatLabels::Text &text, const QPointF &at, const QColor &color)
{
    painter.setPen(color);
    for (const QGlyphRun &run : text.glyphs)
        painter.drawGlyphRun(at, run);
}

} // namespace

HeatLabels::HeatLabels(QQuickItem *parent) : QQuickItem(parent)
{
    setFlag(ItemHasContents);
}

HeatLabels::Text HeatLabels::layLabel(const QString &text, const QFont &font, qreal width, const Style &style)
{
    // Kept by everything that decides them, bounded by the length of their
    // keys and the number of their glyphs. (Set on the GUI thread only,
    // where the labels are.)
    static QCache<QString, Text> kept(256 * 1024);
    const QChar gap(0x1f);
    const QString key = font.toString() + gap + QString::number(width, 'g', 17) + gap
                        + QString::number(style.maximumLines) + gap + QString::number(style.minimumPixelSize) + gap
                        + QString::number(style.lineHeight, 'g', 17) + gap + QString::number(int(style.alignment))
                        + gap + text;
    if (const Text *found = kept.object(key))
        return *found;
    ++labelsSetAfresh;
    Text laid = setLabel(text, font, width, style);
    qsizetype glyphs = 0;
    for (const QGlyphRun &run : std::as_const(laid.glyphs))
        glyphs += run.glyphIndexes().size();
    kept.insert(key, new Text(laid), key.size() + glyphs);
    return laid;
}

int HeatLabels::labelsSet()
{
    return labelsSetAfresh;
}

HeatLabels::Text HeatLabels::setLabel(const QString &text, const QFont &base, qreal width, const Style &style)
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

    Text out;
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

HeatLabels::Text HeatLabels::layAverage(const QString &text, const QFont &font, qreal width)
{
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setAlignment(Qt::AlignHCenter);
    option.setUseDesignMetrics(true);
    QTextLayout layout(text, font);
    layout.setTextOption(option);
    Text out;
    out.pixelSize = pixelSizeOf(font);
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

template <typename T> void HeatLabels::assign(T &field, const T &value)
{
    if (field == value)
        return;
    field = value;
    relayout();
    Q_EMIT styleChanged();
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
    assign(m_nameWidth, v);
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
    assign(m_averageWidth, v);
}

void HeatLabels::setRowHeight(qreal v)
{
    assign(m_rowHeight, v);
}

void HeatLabels::setFont(const QFont &v)
{
    assign(m_font, v);
}

void HeatLabels::setColor(const QColor &v)
{
    assign(m_color, v);
}

void HeatLabels::setFamilyColor(const QColor &v)
{
    assign(m_familyColor, v);
}

void HeatLabels::setMinimumPixelSize(int v)
{
    assign(m_minimumPixelSize, v);
}

void HeatLabels::componentComplete()
{
    QQuickItem::componentComplete();
    relayout();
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
            Style style;
            style.maximumLines = r.kind == HeatmapModel::MemberRow ? 2 : 4;
            style.minimumPixelSize = m_minimumPixelSize;
            style.lineHeight = nameLineHeight;
            row.name = layLabel(r.name, nameFont, m_nameWidth, style);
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

void HeatLabels::itemChange(ItemChange change, const ItemChangeData &value)
{
    // The columns are painted for the window's pixel ratio.
    if (change == ItemDevicePixelRatioHasChanged)
        update();
    QQuickItem::itemChange(change, value);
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
    return paintedColumn(m_nameWidth, implicitHeight(), dpr, [&](QPainter &painter) {
        for (const Row &row : m_rows)
            drawText(painter, row.name, row.namePlace, row.nameColor);
    });
}

QImage HeatLabels::paintAverages(qreal dpr) const
{
    return paintedColumn(m_averageWidth, implicitHeight(), dpr, [&](QPainter &painter) {
        for (const Row &row : m_rows)
            drawText(painter, row.average, QPointF(0, row.averagePlace.y()), row.averageColor);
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

HeatColumns::HeatColumns(QQuickItem *parent) : QQuickItem(parent)
{
    setFlag(ItemHasContents);
}

template <typename T> void HeatColumns::assign(T &field, const T &value)
{
    if (field == value)
        return;
    field = value;
    relayout();
    Q_EMIT changed();
}

void HeatColumns::setLabels(const QStringList &v)
{
    assign(m_labels, v);
}

void HeatColumns::setSlotWidth(qreal v)
{
    assign(m_slotWidth, v);
}

void HeatColumns::setFont(const QFont &v)
{
    assign(m_font, v);
}

void HeatColumns::setColor(const QColor &v)
{
    if (m_color == v)
        return;
    m_color = v;
    update();
    Q_EMIT changed();
}

void HeatColumns::setMinimumPixelSize(int v)
{
    assign(m_minimumPixelSize, v);
}

void HeatColumns::componentComplete()
{
    QQuickItem::componentComplete();
    relayout();
}

void HeatColumns::relayout()
{
    if (!isComponentComplete())
        return;
    HeatLabels::Style style;
    style.minimumPixelSize = m_minimumPixelSize;
    style.alignment = Qt::AlignHCenter;
    m_laid.clear();
    m_laid.reserve(m_labels.size());
    for (const QString &label : std::as_const(m_labels))
        m_laid.append(HeatLabels::layLabel(label, m_font, m_slotWidth, style));
    setImplicitWidth(m_slotWidth * m_labels.size());
    update();
}

void HeatColumns::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // The labels are centred in the item's height.
    if (newGeometry.height() != oldGeometry.height())
        update();
}

void HeatColumns::itemChange(ItemChange change, const ItemChangeData &value)
{
    if (change == ItemDevicePixelRatioHasChanged)
        update();
    QQuickItem::itemChange(change, value);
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
    for (const HeatLabels::Text &label : m_laid)
        key += '\x1f' + label.shown.toUtf8() + '\x1e' + QByteArray::number(label.pixelSize);
    return key;
}

QSGNode *HeatColumns::updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *)
{
    QQuickWindow *w = window();
    const qreal dpr = w ? w->effectiveDevicePixelRatio() : 1;
    const QImage picture = w && !m_laid.isEmpty() ? m_picture.picture(key(dpr), [&] {
        return paintedColumn(m_slotWidth * m_laid.size(), height(), dpr, [&](QPainter &painter) {
            for (int c = 0; c < m_laid.size(); ++c)
                drawText(painter, m_laid.at(c), labelRect(c).topLeft(), m_color);
        });
    }) : QImage();
    if (picture.isNull()) {
        delete oldNode;
        return nullptr;
    }
    auto *node = static_cast<QSGImageNode *>(oldNode);
    if (!node) {
        node = w->createImageNode();
        node->setOwnsTexture(true);
        node->setFiltering(QSGTexture::Nearest);
    }
    node->setTexture(w->createTextureFromImage(picture));
    node->setRect(QRectF(QPointF(0, 0), picture.deviceIndependentSize()));
    return node;
}
