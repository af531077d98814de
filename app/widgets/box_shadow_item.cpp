#include "widgets/box_shadow_item.h"

#include "widgets/pixel_places.h"
#include "widgets/shadow_slices.h"
#include "widgets/window_textures.h"

#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGTexture>
#include <QSGTransformNode>

#include <array>
#include <cmath>

namespace {

WindowTextures *shadowTextures(QQuickWindow *window, bool make)
{
    return WindowTextures::of(window, QStringLiteral("kalvoraShadowTextures"), make);
}

// Whether the window shows what is under `node` at its own scale: no
// ancestor scales, rotates or shears it.
bool unscaled(const QSGNode *node)
{
    for (const QSGNode *n = node->parent(); n; n = n->parent()) {
        if (n->type() != QSGNode::TransformNodeType)
            continue;
        const QMatrix4x4 &m = static_cast<const QSGTransformNode *>(n)->matrix();
        if (m(0, 0) != 1 || m(1, 1) != 1 || m(0, 1) != 0 || m(1, 0) != 0 || m(3, 0) != 0 || m(3, 1) != 0)
            return false;
    }
    return true;
}

// The nine pieces, whose sampling is chosen at every frame. A piece is
// either drawn one to one (the corners) or stretched along the side where
// the shadow does not change, so nearest sampling draws the same shadow as
// smooth sampling, to within a level, and the software renderer draws it
// several times faster. A zoom that scales the box, which the item is not
// told of, brings smooth sampling back.
class ShadowNode : public QSGNode
{
public:
    ShadowNode() { setFlag(UsePreprocess); }

    void preprocess() override { sample(unscaled(this) ? QSGTexture::Nearest : QSGTexture::Linear); }

    void sample(QSGTexture::Filtering filtering)
    {
        if (filtering == m_filtering)
            return;
        m_filtering = filtering;
        for (QSGNode *piece = firstChild(); piece; piece = piece->nextSibling())
            static_cast<QSGImageNode *>(piece)->setFiltering(filtering);
    }

private:
    QSGTexture::Filtering m_filtering = QSGTexture::Linear;
};

} // namespace

BoxShadowItem::BoxShadowItem(QQuickItem *parent) : QQuickItem(parent)
{
    setFlag(ItemHasContents);
}

void BoxShadowItem::show(const QRectF &box, const BoxDecoration &decoration)
{
    BoxDecoration shape;
    shape.radius = decoration.radius;
    shape.shadows = decoration.shadows;
    if (window())
        shadowTextures(window(), true);
    const qreal m = ShadowSlices::overflow(shape);
    setPosition(box.topLeft() - QPointF(m, m));
    setSize(box.size() + QSizeF(2 * m, 2 * m));
    if (box.size() == m_box && shape == m_decoration)
        return;
    m_box = box.size();
    m_decoration = shape;
    update();
}

void BoxShadowItem::itemChange(ItemChange change, const ItemChangeData &value)
{
    if (change == ItemSceneChange && value.window)
        shadowTextures(value.window, true);
    QQuickItem::itemChange(change, value);
}

QSGNode *BoxShadowItem::updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *)
{
    QQuickWindow *w = window();
    const ShadowSlices slices
        = w ? ShadowSlices::forBox(m_box, m_decoration, w->effectiveDevicePixelRatio()) : ShadowSlices();
    if (slices.isNull()) {
        delete oldNode;
        return nullptr;
    }
    WindowTextures *textures = shadowTextures(w, false);
    if (!textures) {
        delete oldNode;
        return nullptr;
    }
    // Nine image nodes, made once and then only moved and stretched.
    // (Replacing them at every change left pieces drawn at the window's
    // corner, away from their box, once boxes were made in the background
    // and grew over several frames.) Pieces a box too small to cut leaves
    // unused get no area.
    auto *root = static_cast<ShadowNode *>(oldNode);
    if (!root) {
        root = new ShadowNode;
        for (int i = 0; i < 9; ++i) {
            QSGImageNode *made = w->createImageNode();
            made->setFiltering(QSGTexture::Linear);
            root->appendChildNode(made);
        }
    }
    QSGTexture *texture
        = textures->texture(slices.key, [&slices] { return slices.image; }, QSGTexture::Linear);
    auto *piece = static_cast<QSGImageNode *>(root->firstChild());
    const auto add = [&](const QRectF &target, const QRectF &source) {
        piece->setTexture(texture);
        piece->setOwnsTexture(false);
        piece->setRect(target);
        piece->setSourceRect(source);
        piece = static_cast<QSGImageNode *>(piece->nextSibling());
    };
    const auto rest = [&] {
        for (; piece; piece = static_cast<QSGImageNode *>(piece->nextSibling())) {
            piece->setTexture(texture);
            piece->setOwnsTexture(false);
            piece->setRect(QRectF());
            piece->setSourceRect(QRectF(0, 0, 1, 1));
        }
    };
    const QSizeF full(m_box.width() + 2 * slices.margin, m_box.height() + 2 * slices.margin);
    const QSize pixels = slices.image.size();
    if (!slices.sliced()) {
        add(QRectF(QPointF(0, 0), full), QRectF(QPointF(0, 0), QSizeF(pixels)));
        rest();
        return root;
    }

    // Piece edges, logical on the item and in pixels on the texture.
    const qreal dpr = slices.image.devicePixelRatio();
    const qreal edge = slices.margin + slices.corner;
    // Inner piece edges fall on whole pixels of the window where the item
    // rests, so that no column or row of pixels is covered by two pieces.
    const QPointF origin = mapToScene(QPointF(0, 0)) * dpr;
    const auto snap = [dpr](qreal at, qreal offset) { return pixelplaces::snapped(at, offset, dpr); };
    const std::array<qreal, 4> xs {0, snap(edge, origin.x()), snap(full.width() - edge, origin.x()), full.width()};
    const std::array<qreal, 4> ys {0, snap(edge, origin.y()), snap(full.height() - edge, origin.y()), full.height()};
    const qreal pe = std::round(edge * dpr);
    const std::array<qreal, 4> us {0, pe, pixels.width() - pe, qreal(pixels.width())};
    const std::array<qreal, 4> vs {0, pe, pixels.height() - pe, qreal(pixels.height())};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            add(QRectF(QPointF(xs[col], ys[row]), QPointF(xs[col + 1], ys[row + 1])),
                QRectF(QPointF(us[col], vs[row]), QPointF(us[col + 1], vs[row + 1])));
        }
    }
    return root;
}
