#include "screens/forecast/heat_row.h"

#include "theme/score_colours.h"
#include "widgets/pixel_places.h"
#include "widgets/window_textures.h"

#include <QImage>
#include <QMouseEvent>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGTexture>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// The faces of the squares of one window (a tinted square with its number)
// as textures, by score, row and font.
WindowTextures *faceTextures(QQuickWindow *window, bool make)
{
    return WindowTextures::of(window, u"kalvoraHeatFaces"_s, make);
}

// Readies the window's faces for `item` as it enters a window, and has it
// drawn again for a new pixel ratio: the faces are drawn for it.
void followFaces(QQuickItem *item, QQuickItem::ItemChange change, const QQuickItem::ItemChangeData &value)
{
    if (change == QQuickItem::ItemSceneChange && value.window)
        faceTextures(value.window, true);
    if (change == QQuickItem::ItemDevicePixelRatioHasChanged)
        item->update();
}

// `oldNode`, or a new node, holding an image node per square of `scores`,
// each showing the window's shared face for its score, a slot large, at
// `at(column)` in `item` moved onto whole device pixels of the window, so
// that the numbers stay sharp wherever a scrolled page or map puts the
// item. Null with no window or no squares. The nodes are made once and then
// only given their face and place.
template <typename At>
QSGNode *faceNodes(const QQuickItem *item, QSGNode *oldNode, const QList<int> &scores, bool collective,
                   const QFont &font, At at)
{
    QQuickWindow *w = item->window();
    WindowTextures *faces = w ? faceTextures(w, false) : nullptr;
    if (!faces || scores.isEmpty()) {
        delete oldNode;
        return nullptr;
    }
    const qreal dpr = w->effectiveDevicePixelRatio();
    const QPointF origin = item->mapToScene(QPointF(0, 0)) * dpr;
    QSGNode *root = oldNode ? oldNode : new QSGNode;
    const int n = int(scores.size());
    while (root->childCount() > n) {
        QSGNode *last = root->lastChild();
        root->removeChildNode(last);
        delete last;
    }
    while (root->childCount() < n)
        root->appendChildNode(w->createImageNode());
    auto *node = static_cast<QSGImageNode *>(root->firstChild());
    for (int c = 0; c < n; ++c, node = static_cast<QSGImageNode *>(node->nextSibling())) {
        const int score = scores[c];
        const QByteArray key = QByteArray::number(score) + (collective ? "c" : "m") + '\x1f' + font.key().toUtf8()
                               + '\x1f' + QByteArray::number(dpr);
        // Small images share one texture where the graphics stack allows,
        // so that the squares of every map are drawn together.
        QSGTexture *texture = faces->texture(
            key, [&] { return HeatRow::face(score, collective, font, dpr); }, QSGTexture::Nearest,
            QQuickWindow::TextureCanUseAtlas);
        node->setTexture(texture);
        node->setOwnsTexture(false);
        // Drawn one to one, pixel for pixel.
        node->setFiltering(QSGTexture::Nearest);
        const QPointF place = at(c);
        node->setRect(QRectF(pixelplaces::snapped(place.x(), origin.x(), dpr),
                             pixelplaces::snapped(place.y(), origin.y(), dpr), HeatRow::slotWidth, HeatRow::slotHeight));
    }
    return root;
}

} // namespace

HeatRow::HeatRow(QQuickItem *parent) : QQuickItem(parent)
{
    setFlag(ItemHasContents);
    setAcceptedMouseButtons(Qt::LeftButton);
    setImplicitHeight(slotHeight);
}

void HeatRow::setGrid(HeatmapModel *grid)
{
    if (m_grid == grid)
        return;
    disconnect(m_gridReset);
    m_grid = grid;
    if (grid)
        m_gridReset = connect(grid, &HeatmapModel::gridChanged, this, &HeatRow::load);
    load();
    Q_EMIT gridChanged();
}

void HeatRow::setRow(int row)
{
    if (m_row == row)
        return;
    m_row = row;
    load();
    Q_EMIT rowChanged();
}

void HeatRow::setFont(const QFont &font)
{
    if (m_font == font)
        return;
    m_font = font;
    update();
    Q_EMIT fontChanged();
}

void HeatRow::load()
{
    QList<int> scores;
    bool collective = false;
    qsizetype columns = 0;
    if (m_grid && m_row >= 0 && m_row < m_grid->rows().size()) {
        const HeatmapModel::Row &r = m_grid->rows().at(m_row);
        scores.reserve(r.cells.size());
        for (const ForecastSquare &square : r.cells)
            scores.append(square.score());
        collective = r.kind == HeatmapModel::CollectiveRow;
        columns = m_grid->columns().size();
    }
    // As wide as the columns, whatever the row holds.
    setImplicitWidth(qreal(qMax(columns, scores.size())) * slotWidth);
    if (scores == m_scores && collective == m_collective)
        return;
    const bool counted = scores.size() != m_scores.size();
    m_scores = std::move(scores);
    m_collective = collective;
    update();
    if (counted)
        Q_EMIT cellsChanged();
}

QRectF HeatRow::squareRect(int column) const
{
    if (column < 0 || column >= m_scores.size())
        return {};
    return {column * slotWidth + 1, slotTop() + 1, slotWidth - 2, slotHeight - 2};
}

int HeatRow::columnAt(const QPointF &point) const
{
    // The slot around a square is its own, gap included.
    const qreal top = slotTop();
    if (point.x() < 0 || point.y() < top || point.y() >= top + slotHeight)
        return -1;
    const int column = int(point.x() / slotWidth);
    return column < m_scores.size() ? column : -1;
}

void HeatRow::itemChange(ItemChange change, const ItemChangeData &value)
{
    followFaces(this, change, value);
    QQuickItem::itemChange(change, value);
}

void HeatRow::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.height() != oldGeometry.height())
        update();
}

QImage HeatRow::face(int score, bool collective, const QFont &font, qreal dpr)
{
    return pixelplaces::numberedSquare(QSizeF(slotWidth, slotHeight), QRectF(1, 1, slotWidth - 2, slotHeight - 2),
                                       radius, scorecolours::heatCellFill(score, collective), QString::number(score),
                                       font, scorecolours::heatCellNumber(score, collective), dpr);
}

QSGNode *HeatRow::updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *)
{
    return faceNodes(this, oldNode, m_scores, m_collective, m_font,
                     [this](int c) { return QPointF(c * slotWidth, slotTop()); });
}

void HeatRow::mousePressEvent(QMouseEvent *event)
{
    const int column = columnAt(event->position());
    if (column < 0) {
        event->ignore();
        return;
    }
    m_pressed = column;
    m_tap.press(event->scenePosition());
    event->accept();
}

void HeatRow::mouseMoveEvent(QMouseEvent *event)
{
    m_tap.move(event->scenePosition());
    event->accept();
}

void HeatRow::mouseReleaseEvent(QMouseEvent *event)
{
    const int pressed = std::exchange(m_pressed, -1);
    event->accept();
    // A tap ends on the square's slot it began on.
    if (m_tap.release(event->scenePosition()) && pressed >= 0 && columnAt(event->position()) == pressed)
        Q_EMIT tapped(pressed);
}

void HeatRow::mouseUngrabEvent()
{
    m_pressed = -1;
    m_tap.cancel();
}

HeatKey::HeatKey(QQuickItem *parent) : QQuickItem(parent)
{
    setFlag(ItemHasContents);
    resize();
}

void HeatKey::setScores(const QList<int> &scores)
{
    if (m_scores == scores)
        return;
    m_scores = scores;
    resize();
    update();
    Q_EMIT changed();
}

void HeatKey::setSpacing(qreal spacing)
{
    if (m_spacing == spacing)
        return;
    m_spacing = spacing;
    resize();
    update();
    Q_EMIT changed();
}

void HeatKey::setFont(const QFont &font)
{
    if (m_font == font)
        return;
    m_font = font;
    update();
    Q_EMIT changed();
}

void HeatKey::resize()
{
    const qsizetype n = m_scores.size();
    setImplicitSize(n > 0 ? n * HeatRow::slotWidth + (n - 1) * m_spacing : 0, HeatRow::slotHeight);
}

void HeatKey::itemChange(ItemChange change, const ItemChangeData &value)
{
    followFaces(this, change, value);
    QQuickItem::itemChange(change, value);
}

QSGNode *HeatKey::updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *)
{
    return faceNodes(this, oldNode, m_scores, false, m_font,
                     [this](int c) { return QPointF(c * (HeatRow::slotWidth + m_spacing), 0); });
}
