/*
 * Draws one score square as a small node tree: an image node showing a ready-drawn square with its
 * number, and, while a press spreads, a disc under an opacity node. A settled face is fetched from
 * the window's shared "kalvoraScoreFaces" store by a key of everything that shapes its pixels, so
 * equal squares share one texture. During a fade each frame draws a private texture, which
 * CellNode holds. shade() sets the fill at once before completion and fades it after. Presses feed
 * a TapTracker and start the ripple, and tapped() fires on a release inside the item. The store is
 * made when the item enters a window; painting only looks it up.
 */
#include "screens/kalvora/score_cell.h"

#include "theme/score_colours.h"
#include "widgets/pixel_places.h"
#include "widgets/window_textures.h"

#include <QEasingCurve>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QSGImageNode>
#include <QSGOpacityNode>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// The theme's body size, in which the numbers are set.
constexpr int numberPixelSize = 13;
constexpr int fadeMs = 200;
constexpr int rippleMs = 350;
// The ripple's opacity at the press; it falls linearly to 0 as the ripple ends.
constexpr qreal rippleOpacity = 0.28;
// How far the ripple spreads, against the square's width.
constexpr qreal rippleReach = 2.2;
// The ripple's disc texture, scaled to its size.
constexpr int discPixels = 128;

WindowTextures *faceTextures(QQuickWindow *window, bool make)
{
    // Called with make true when the item enters a window and false while painting, where a
    // missing store means nothing is drawn.
    return WindowTextures::of(window, u"kalvoraScoreFaces"_s, make);
}

QImage disc()
{
    // A plain white disc on transparency. Its faintness comes only from the opacity node above it,
    // and it is scaled to whatever diameter the ripple has reached.
    QImage image(discPixels, discPixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(0, 0, discPixels, discPixels));
    return image;
}

// The cell's nodes: the face, and the ripple over it while it spreads. A face
// in the middle of a fade is the cell's own texture, kept here; settled faces
// are the window's.
class CellNode : public QSGNode
{
public:
    ~CellNode() override
    {
        // The nodes first: they may still point at the texture.
        while (QSGNode *child = firstChild()) {
            removeChildNode(child);
            delete child;
        }
        // The private fade texture goes last, once no child node refers to it.
        delete ownFace;
    }

    QSGImageNode *face = nullptr;
    // Set only while a fade runs; settled faces belong to the window's store and are never deleted
    // here.
    QSGTexture *ownFace = nullptr;
    QSGOpacityNode *rippleOpacity = nullptr;
    QSGImageNode *ripple = nullptr;
};

} // namespace

ScoreCellItem::ScoreCellItem(QQuickItem *parent) : QQuickItem(parent)
{
    setFlag(ItemHasContents);
    setAcceptedMouseButtons(Qt::LeftButton);
    // With the default cellWidth of 61 the item is 64 × 33.
    setImplicitWidth(m_cellWidth + 2 * margin);
    setImplicitHeight(squareHeight + 2 * margin);
}

void ScoreCellItem::setScore(int score)
{
    if (m_score == score)
        return;
    m_score = score;
    // Both signals fire, because the number's colour depends on the score as well as the fill.
    shade();
    Q_EMIT scoreChanged();
    Q_EMIT faceChanged();
}

void ScoreCellItem::setPillar(const QString &pillar)
{
    if (m_pillar == pillar)
        return;
    m_pillar = pillar;
    // No faceChanged here: once complete, the fade emits it as the shade moves.
    shade();
    Q_EMIT pillarChanged();
}

void ScoreCellItem::setStrong(bool strong)
{
    if (m_strong == strong)
        return;
    m_strong = strong;
    // Only the number's weight changes, so the face repaints at once with no fade.
    update();
    Q_EMIT strongChanged();
    Q_EMIT faceChanged();
}

void ScoreCellItem::setTappable(bool tappable)
{
    if (m_tappable == tappable)
        return;
    m_tappable = tappable;
    // An untappable cell lets presses through to what is below it.
    setAcceptedMouseButtons(tappable ? Qt::LeftButton : Qt::NoButton);
    // Drops any tap in progress, so a release after this point emits nothing.
    if (!tappable)
        m_tap.cancel();
    Q_EMIT tappableChanged();
}

void ScoreCellItem::setCellWidth(qreal width)
{
    if (qFuzzyCompare(m_cellWidth, width))
        return;
    m_cellWidth = width;
    setImplicitWidth(width + 2 * margin);
    Q_EMIT cellWidthChanged();
}

QColor ScoreCellItem::numberColor() const
{
    return scorecolours::scoreCellNumber(m_score);
}

int ScoreCellItem::numberWeight() const
{
    return scorecolours::scoreCellWeight(m_strong);
}

QFont ScoreCellItem::numberFont() const
{
    QFont font = QGuiApplication::font();
    font.setPixelSize(numberPixelSize);
    font.setWeight(QFont::Weight(numberWeight()));
    return font;
}

QRectF ScoreCellItem::squareRect() const
{
    // Worked example: an item 64 wide gives the square (1.5, 1.5, 61, 30). A width below 3 clamps
    // the square's width to 0.
    return {margin, margin, qMax<qreal>(0, width() - 2 * margin), squareHeight};
}

void ScoreCellItem::shade()
{
    const QColor target = scorecolours::scoreCellFill(m_score, m_pillar);
    // Before completion, or on the first shading when there is no fill yet, the shade is set
    // without a fade, so a new square never fades in from nothing.
    if (!isComponentComplete() || !m_fill.isValid()) {
        m_fill = target;
        update();
        return;
    }
    // The animation is a child of the item, so it is deleted with the item.
    if (!m_fade) {
        m_fade = new QVariantAnimation(this);
        m_fade->setDuration(fadeMs);
        connect(m_fade, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
            m_fill = value.value<QColor>();
            update();
            Q_EMIT faceChanged();
        });
    }
    // Stopping first makes the new fade start from the present mid-fade colour instead of jumping
    // back.
    m_fade->stop();
    m_fade->setStartValue(m_fill);
    m_fade->setEndValue(target);
    m_fade->start();
}

void ScoreCellItem::componentComplete()
{
    QQuickItem::componentComplete();
    // Setters that ran before completion have already set the fill. This catches a square whose
    // score and pillar were never set, so it still gets its shade.
    if (!m_fill.isValid())
        shade();
}

void ScoreCellItem::itemChange(ItemChange change, const ItemChangeData &value)
{
    // The shared store is made as soon as the item has a window, so the first paint can find it.
    if (change == ItemSceneChange && value.window)
        faceTextures(value.window, true);
    // Faces are keyed by device pixel ratio, so a new ratio needs new textures.
    if (change == ItemDevicePixelRatioHasChanged)
        update();
    QQuickItem::itemChange(change, value);
}

void ScoreCellItem::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // The width is part of the face's key, so a new size needs a new face. A move alone does not
    // repaint.
    if (newGeometry.size() != oldGeometry.size())
        update();
}

QSGNode *ScoreCellItem::updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *)
{
    QQuickWindow *w = window();
    WindowTextures *faces = w ? faceTextures(w, false) : nullptr;
    // With no store, or no room for a square, the whole node tree is dropped and nothing is drawn.
    if (!faces || width() <= 2 * margin || height() <= 0) {
        delete oldNode;
        return nullptr;
    }
    const qreal dpr = w->effectiveDevicePixelRatio();
    auto *node = static_cast<CellNode *>(oldNode);
    const bool made = !node;
    if (made) {
        node = new CellNode;
        node->face = w->createImageNode();
        // Nearest filtering suits a texture shown texel for device pixel.
        node->face->setFiltering(QSGTexture::Nearest);
    }

    // The face, drawn one to one on whole device pixels of the window, so
    // that the number stays sharp wherever the page puts the cell.
    const QString number = QString::number(m_score);
    const QFont font = numberFont();
    const QColor color = numberColor();
    const qreal width = this->width();
    const QColor fill = m_fill;
    // The drawing is handed to the store uncalled on the settled path, and called directly on
    // every frame of a fade.
    const auto picture = [&] {
        return pixelplaces::numberedSquare(QSizeF(width, squareHeight + 2 * margin),
                                           QRectF(margin, margin, width - 2 * margin, squareHeight), radius, fill,
                                           number, font, color, dpr);
    };
    const bool fading = m_fade && m_fade->state() == QAbstractAnimation::Running;
    QSGTexture *texture = nullptr;
    if (fading) {
        // Each frame of a fade draws a fresh private texture and deletes the previous one. Passing
        // colours are never put in the shared store.
        delete std::exchange(node->ownFace, w->createTextureFromImage(picture()));
        texture = node->ownFace;
    } else {
        // The key is the number, the fill, the font, the number's colour, the width in device
        // pixels and the ratio, joined by \x1f. Worked example: a 64-pixel square at ratio 1.5
        // records 96.
        const QByteArray key = number.toUtf8() + '\x1f' + QByteArray::number(fill.rgba64(), 16) + '\x1f'
                               + font.key().toUtf8() + '\x1f' + QByteArray::number(color.rgba(), 16) + '\x1f'
                               + QByteArray::number(qRound(width * dpr)) + '\x1f' + QByteArray::number(dpr);
        texture = faces->texture(key, picture, QSGTexture::Nearest, QQuickWindow::TextureCanUseAtlas);
    }
    node->face->setTexture(texture);
    // The face never owns its texture: shared textures belong to the store, and the private one is
    // deleted by CellNode.
    node->face->setOwnsTexture(false);
    if (!fading)
        delete std::exchange(node->ownFace, nullptr);
    // The scene origin is taken in device pixels, and the texture's size divided by the ratio
    // gives one texel per device pixel. The snapped offset shifts the face so that it lands on
    // whole window pixels.
    const QPointF origin = mapToScene(QPointF(0, 0)) * dpr;
    const QSizeF size = texture->textureSize() / dpr;
    node->face->setRect(QRectF(QPointF(pixelplaces::snapped(0, origin.x(), dpr), pixelplaces::snapped(0, origin.y(), dpr)),
                               size));
    if (made)
        node->appendChildNode(node->face);

    // The ripple: a light disc spreading from the press point, cut to the square.
    const QRectF square = squareRect();
    // The ripple is idle at m_rippleAt 1, which gives diameter 0. Worked example: halfway, OutQuad
    // gives 0.75, so with a 61-wide square the diameter is 0.75 × 61 × 2.2 ≈ 100.7.
    const qreal diameter = m_rippleAt < 1 ? QEasingCurve(QEasingCurve::OutQuad).valueForProgress(m_rippleAt)
                                                 * square.width() * rippleReach
                                           : 0;
    const QRectF discRect(m_rippleCentre.x() + square.x() - diameter / 2, m_rippleCentre.y() + square.y() - diameter / 2,
                          diameter, diameter);
    // The ripple is cut to the square by intersecting the rectangles, with no clip node.
    const QRectF shown = discRect.intersected(square);
    // Once nothing of the disc shows, the ripple nodes leave the tree until the next press.
    if (shown.isEmpty()) {
        if (node->rippleOpacity) {
            node->removeChildNode(node->rippleOpacity);
            delete node->rippleOpacity; // and the disc with it
            node->rippleOpacity = nullptr;
            node->ripple = nullptr;
        }
        return node;
    }
    // Nodes join the tree with their texture and place given.
    const bool added = !node->rippleOpacity;
    if (added) {
        node->rippleOpacity = new QSGOpacityNode;
        node->ripple = w->createImageNode();
        node->ripple->setFiltering(QSGTexture::Linear);
        node->ripple->setOwnsTexture(false);
    }
    // Worked example: the opacity is 0.28 at the press and 0.14 halfway through.
    node->rippleOpacity->setOpacity(rippleOpacity * (1 - m_rippleAt));
    node->ripple->setTexture(faces->texture("disc", disc, QSGTexture::Linear));
    node->ripple->setRect(shown);
    // The scale maps item pixels back to disc texels, so the source rect picks out only the part
    // that shows. A 100-pixel disc gives 1.28 texels per pixel. The diameter is above 0 here,
    // because the shown part is not empty.
    const qreal scale = discPixels / diameter;
    node->ripple->setSourceRect(QRectF((shown.topLeft() - discRect.topLeft()) * scale, shown.size() * scale));
    if (added) {
        node->rippleOpacity->appendChildNode(node->ripple);
        node->appendChildNode(node->rippleOpacity);
    }
    return node;
}

void ScoreCellItem::startRipple(const QPointF &at)
{
    if (!m_ripple) {
        m_ripple = new QVariantAnimation(this);
        m_ripple->setDuration(rippleMs);
        m_ripple->setStartValue(0.0);
        m_ripple->setEndValue(1.0);
        connect(m_ripple, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
            m_rippleAt = value.toReal();
            update();
        });
    }
    // The centre is relative to the square: a press at (30, 15) spreads from (28.5, 13.5).
    m_rippleCentre = at - squareRect().topLeft();
    m_ripple->stop();
    // A new press restarts the ripple from zero, even in the middle of one.
    m_rippleAt = 0;
    m_ripple->start();
    update();
}

void ScoreCellItem::mousePressEvent(QMouseEvent *event)
{
    // Ignoring the press lets it reach the item below.
    if (!m_tappable) {
        event->ignore();
        return;
    }
    // The tracker takes scene positions, while the ripple takes item positions to place the disc
    // in the square.
    m_tap.press(event->scenePosition());
    startRipple(event->position());
    event->accept();
}

void ScoreCellItem::mouseMoveEvent(QMouseEvent *event)
{
    m_tap.move(event->scenePosition());
    event->accept();
}

void ScoreCellItem::mouseReleaseEvent(QMouseEvent *event)
{
    // tapped() needs both the tracker's agreement and a release that ends inside the item.
    event->accept();
    // A tap ends on the cell.
    if (m_tap.release(event->scenePosition()) && contains(event->position()))
        Q_EMIT tapped();
}

void ScoreCellItem::mouseUngrabEvent()
{
    // When another item takes the grab, the pending tap is dropped, so no tapped() follows.
    m_tap.cancel();
}
