#pragma once

#include "widgets/tap_tracker.h"

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QQuickItem>
#include <QString>
#include <QVariantAnimation>
#include <QtQml/qqmlregistration.h>

// A tappable square for one whole score out of 10, tinted by its pillar: the
// deeper the shade, the higher the score. cellWidth is the square's width;
// the item adds a 1.5-pixel margin on every side.
//
// One item that the scene graph draws as one image node: the face (the tinted
// square with its number) is shared by every square of the window with the
// same score, pillar, weight and width, so that a page of some two hundred
// squares costs two hundred items rather than two thousand. A press spreads a
// light ripple from the press point; a new score fades to its new shade.
//
// Not in the accessibility tree: the keyboard and screen readers reach the
// squares through the grid's CellCursor, which says whose score it is.
class ScoreCellItem : public QQuickItem
{
    Q_OBJECT
    QML_NAMED_ELEMENT(ScoreCell)
    Q_PROPERTY(int score READ score WRITE setScore NOTIFY scoreChanged REQUIRED)
    Q_PROPERTY(QString pillar READ pillar WRITE setPillar NOTIFY pillarChanged REQUIRED)
    // Overall and collective scores: the number in extra bold.
    Q_PROPERTY(bool strong READ strong WRITE setStrong NOTIFY strongChanged)
    // False in the colour guide: the cell shows, and a tap does nothing.
    Q_PROPERTY(bool tappable READ tappable WRITE setTappable NOTIFY tappableChanged)
    Q_PROPERTY(qreal cellWidth READ cellWidth WRITE setCellWidth NOTIFY cellWidthChanged)
    // What is drawn: the square's shade (on its way to the score's during a
    // fade), the number's colour and weight.
    Q_PROPERTY(QColor fill READ fill NOTIFY faceChanged)
    Q_PROPERTY(QColor numberColor READ numberColor NOTIFY faceChanged)
    Q_PROPERTY(int numberWeight READ numberWeight NOTIFY faceChanged)

public:
    static constexpr qreal margin = 1.5;
    static constexpr qreal squareHeight = 30;
    static constexpr qreal radius = 6;

    explicit ScoreCellItem(QQuickItem *parent = nullptr);

    int score() const { return m_score; }
    void setScore(int score);
    QString pillar() const { return m_pillar; }
    void setPillar(const QString &pillar);
    bool strong() const { return m_strong; }
    void setStrong(bool strong);
    bool tappable() const { return m_tappable; }
    void setTappable(bool tappable);
    qreal cellWidth() const { return m_cellWidth; }
    void setCellWidth(qreal width);

    QColor fill() const { return m_fill; }
    QColor numberColor() const;
    int numberWeight() const;

    // The square in the item's coordinates.
    QRectF squareRect() const;

Q_SIGNALS:
    void scoreChanged();
    void pillarChanged();
    void strongChanged();
    void tappableChanged();
    void cellWidthChanged();
    void faceChanged();
    void tapped();

protected:
    void componentComplete() override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    QSGNode *updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *data) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseUngrabEvent() override;

private:
    void startRipple(const QPointF &at);
    // Sets the shade for the score and pillar: at once before the cell is
    // first shown, as a fade after.
    void shade();
    QFont numberFont() const;

    int m_score = 0;
    QString m_pillar;
    bool m_strong = false;
    bool m_tappable = true;
    qreal m_cellWidth = 61;
    QColor m_fill;
    // Made at the first fade.
    QVariantAnimation *m_fade = nullptr;

    // The ripple: where it spreads from, and how far along it is (0 to 1;
    // not drawn at 1).
    QPointF m_rippleCentre;
    qreal m_rippleAt = 1;
    // Made at the first press.
    QVariantAnimation *m_ripple = nullptr;

    TapTracker m_tap;
};
