/*
 * Draws the page background as scene-graph nodes rather than as a painted image. updatePaintNode()
 * takes HudPainter's layout for the current size, remakes the wash and glow textures only when
 * m_newColours is set, and otherwise just moves rectangles. Property setters build a new
 * HudPainter and go through use(), which marks the colours stale only when the painter differs.
 * Size and device pixel ratio changes only schedule an update.
 */
#include "widgets/hud_backdrop.h"

#include <QPainter>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGRectangleNode>
#include <QSGTexture>

#include <array>
#include <cmath>
#include <memory>

namespace {

// The backdrop's nodes: the wash, the two glows and a node holding the grid
// lines, with the textures they show.
class BackdropNode : public QSGNode
{
public:
    // The node pointers are children owned by the scene graph. The textures are owned here,
    // because the image nodes are told not to own theirs.
    QSGImageNode *wash = nullptr;
    std::array<QSGImageNode *, 2> glows {};
    // Parent of the grid line nodes, so lay() can walk and trim them without touching the image
    // nodes.
    QSGNode *grid = new QSGNode;
    std::unique_ptr<QSGTexture> washTexture;
    std::array<std::unique_ptr<QSGTexture>, 2> glowTextures;

    explicit BackdropNode(QQuickWindow *window)
    {
        wash = window->createImageNode();
        appendChildNode(wash);
        // The order of appending is the order of drawing: the glows go over the wash, and the grid
        // goes over both.
        for (auto &glow : glows) {
            glow = window->createImageNode();
            appendChildNode(glow);
        }
        appendChildNode(grid);
    }

    // Shows `image` on `node`, whose texture so far is `kept`.
    static void show(QQuickWindow *window, QSGImageNode *node, std::unique_ptr<QSGTexture> &kept,
                     const QImage &image)
    {
        // The new texture is set on the node before the move below frees the old one, so the node
        // never points at a freed texture.
        std::unique_ptr<QSGTexture> made(window->createTextureFromImage(image));
        node->setTexture(made.get());
        node->setOwnsTexture(false);
        node->setFiltering(QSGTexture::Linear);
        // The source is the whole image, which the node's rect then stretches; for example, the
        // 1x256 wash covers the whole item.
        node->setSourceRect(QRectF(QPointF(0, 0), QSizeF(image.size())));
        kept = std::move(made);
    }

    // The grid's rectangles, reusing the rectangle nodes already there; the
    // nodes left over are removed.
    void lay(QQuickWindow *window, const QList<QRectF> &rects, const QColor &color)
    {
        QSGNode *next = grid->firstChild();
        for (const QRectF &rect : rects) {
            if (!next) {
                next = window->createRectangleNode();
                grid->appendChildNode(next);
            }
            // Every child of the grid is created below as a rectangle node, so this cast holds.
            auto *line = static_cast<QSGRectangleNode *>(next);
            line->setRect(rect);
            line->setColor(color);
            next = next->nextSibling();
        }
        // When there are fewer rectangles than before, as after a shrink, the leftover nodes are
        // removed and deleted.
        while (next) {
            QSGNode *unused = next;
            next = next->nextSibling();
            grid->removeChildNode(unused);
            delete unused;
        }
    }
};

} // namespace

HudBackdrop::HudBackdrop(QQuickItem *parent)
    : QQuickItem(parent),
      m_painter(QColor(0xFB, 0x71, 0x85), QColor(0xA7, 0x8B, 0xFA), QColor(0x07, 0x0A, 0x12), true)
{
    setFlag(ItemHasContents);
}

QImage HudBackdrop::washImage(const QColor &top, const QColor &bottom)
{
    // Tall enough that stretching it over a window shows no steps between
    // colours so close together.
    QImage image(1, 256, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    QLinearGradient wash(0, 0, 0, image.height());
    wash.setColorAt(0, top);
    wash.setColorAt(1, bottom);
    p.fillRect(image.rect(), wash);
    return image;
}

QImage HudBackdrop::glowImage(const QColor &color)
{
    // Transparent outside the circle, so the square's corners show nothing once stretched.
    QImage image(256, 256, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(128, 128);
    QRadialGradient g(centre, 128);
    QColor rim = color;
    rim.setAlpha(0);
    g.setColorAt(0, color);
    g.setColorAt(1, rim);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(centre, 128, 128);
    return image;
}

QList<QRectF> HudBackdrop::gridRects(const HudBackdropLayout &layout, const QSizeF &size, qreal dpr)
{
    QList<QRectF> rects;
    // Each piece at most 94 device pixels, 95 rows once its edges are rounded.
    const qreal piece = qMax<qreal>(1, std::floor(94 / qMax<qreal>(dpr, 1e-3)));
    // At dpr 2 a piece is floor(47) = 47 points. At dpr 1.5 it is 62 points, which is 93 device
    // pixels. The last piece of each line is shortened so that it ends at the height.
    for (const qreal x : layout.verticalLines) {
        for (qreal top = 0; top < size.height(); top += piece)
            rects.append(QRectF(x, top, 1, qMin(piece, size.height() - top)));
    }
    // Horizontal lines are only one row tall, so they stay whole.
    for (const qreal y : layout.horizontalLines)
        rects.append(QRectF(0, y, size.width(), 1));
    return rects;
}

QSGNode *HudBackdrop::updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *)
{
    QQuickWindow *w = window();
    // With no window or no area, the nodes are dropped. Marking the colours stale makes the next
    // node get its textures again.
    if (!w || size().isEmpty()) {
        delete oldNode;
        m_newColours = true;
        return nullptr;
    }
    // Only this method creates the node, so oldNode is either a BackdropNode or null.
    auto *node = static_cast<BackdropNode *>(oldNode);
    if (!node) {
        node = new BackdropNode(w);
        // A new node has no textures yet, whatever m_newColours says.
        m_newColours = true;
    }
    const HudBackdropLayout l = m_painter.layout(size());
    // The textures depend only on the colours, so a resize skips this block. imagesMade counts
    // passes through it, not single images.
    if (m_newColours) {
        BackdropNode::show(w, node->wash, node->washTexture, washImage(l.top, l.bottom));
        for (size_t i = 0; i < l.glows.size(); ++i)
            BackdropNode::show(w, node->glows[i], node->glowTextures[i], glowImage(l.glows[i].color));
        ++m_imagesMade;
        m_newColours = false;
    }
    // Work that depends on size only sets rectangles. A negative glow radius becomes an empty
    // rect.
    node->wash->setRect(QRectF(QPointF(0, 0), size()));
    for (size_t i = 0; i < l.glows.size(); ++i) {
        const HudGlow &glow = l.glows[i];
        const qreal r = qMax<qreal>(0, glow.radius);
        node->glows[i]->setRect(QRectF(glow.centre - QPointF(r, r), QSizeF(2 * r, 2 * r)));
    }
    // The grid is cut for the window's current ratio, which itemChange() watches.
    node->lay(w, gridRects(l, size(), w->effectiveDevicePixelRatio()), l.gridColor);
    return node;
}

void HudBackdrop::use(const HudPainter &painter)
{
    // HudPainter compares all four inputs, so an equal value emits nothing and keeps the textures.
    if (painter == m_painter)
        return;
    m_painter = painter;
    m_newColours = true;
    update();
    Q_EMIT changed();
}

void HudBackdrop::setAccent(const QColor &v)
{
    // Each setter builds a whole painter from the current values with one value changed.
    use(HudPainter(v, second(), base(), dark()));
}

void HudBackdrop::setSecond(const QColor &v)
{
    use(HudPainter(accent(), v, base(), dark()));
}

void HudBackdrop::setBase(const QColor &v)
{
    use(HudPainter(accent(), second(), v, dark()));
}

void HudBackdrop::setDark(bool v)
{
    use(HudPainter(accent(), second(), base(), v));
}

void HudBackdrop::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // Only a size change alters the layout; a move alone needs nothing new.
    if (newGeometry.size() != oldGeometry.size())
        update();
}

void HudBackdrop::itemChange(ItemChange change, const ItemChangeData &value)
{
    // The grid is cut by device pixels.
    if (change == ItemDevicePixelRatioHasChanged)
        update();
    QQuickItem::itemChange(change, value);
}
