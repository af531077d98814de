#pragma once

#include "reading/heatmap_model.h"
#include "widgets/tap_tracker.h"

#include <QFont>
#include <QImage>
#include <QList>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

// One row of a forecast heat map drawn by the scene graph: a tinted square
// per day, month or year with its whole score on it, in slots of 32 x 30
// side by side. Each slot is one image node showing a face (the square and
// its number) that every square of that score and row kind in the window
// shares, so a row costs no items and a few dozen nodes, and the software
// renderer draws it as well as the GPU. A tap on a slot says which column
// it was; the keyboard and screen readers reach the squares through the
// map's CellCursor.
class HeatRow : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    // The map and the row of it shown.
    Q_PROPERTY(HeatmapModel *grid READ grid WRITE setGrid NOTIFY gridChanged)
    Q_PROPERTY(int row READ row WRITE setRow NOTIFY rowChanged)
    // The numbers' font; the application's font until set.
    Q_PROPERTY(QFont font READ font WRITE setFont NOTIFY fontChanged)
    // How many squares the row holds.
    Q_PROPERTY(int count READ count NOTIFY cellsChanged)

public:
    static constexpr qreal slotWidth = 32;
    static constexpr qreal slotHeight = 30;
    static constexpr qreal radius = 4;

    explicit HeatRow(QQuickItem *parent = nullptr);

    HeatmapModel *grid() const { return m_grid; }
    void setGrid(HeatmapModel *grid);
    int row() const { return m_row; }
    void setRow(int row);
    QFont font() const { return m_font; }
    void setFont(const QFont &font);
    int count() const { return int(m_scores.size()); }

    // The whole score of the square in `column`.
    Q_INVOKABLE int score(int column) const { return m_scores.value(column); }
    // Whether the squares are those of the family's row.
    Q_INVOKABLE bool collective() const { return m_collective; }
    // The square of `column` in the item's coordinates.
    Q_INVOKABLE QRectF squareRect(int column) const;
    // The column whose slot holds `point`; -1 off the squares' slots.
    Q_INVOKABLE int columnAt(const QPointF &point) const;

    // A slot's picture at `dpr` pixels per point: the square tinted for
    // `score` (in the family's violet on its row) and the number on it in
    // `font`.
    static QImage face(int score, bool collective, const QFont &font, qreal dpr);

Q_SIGNALS:
    void gridChanged();
    void rowChanged();
    void fontChanged();
    void cellsChanged();
    // The square in `column` was tapped or clicked.
    void tapped(int column);

protected:
    void itemChange(ItemChange change, const ItemChangeData &value) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    QSGNode *updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *data) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseUngrabEvent() override;

private:
    void load();
    // Top of the slots: centred in the row, as tall as it may be.
    qreal slotTop() const { return (height() - slotHeight) / 2; }

    QPointer<HeatmapModel> m_grid;
    QMetaObject::Connection m_gridReset;
    int m_row = 0;
    QFont m_font;
    QList<int> m_scores;
    bool m_collective = false;

    // The press being followed: its column, where and when it began.
    int m_pressed = -1;
    TapTracker m_tap;
};

// The sample squares of a heat map's key, `spacing` apart: the faces of the
// map's squares for `scores`, drawn as its rows draw theirs. Not tappable,
// and not in the accessibility tree; the key's text says what they mean.
class HeatKey : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QList<int> scores READ scores WRITE setScores NOTIFY changed)
    Q_PROPERTY(qreal spacing READ spacing WRITE setSpacing NOTIFY changed)
    // The numbers' font; the application's font until set.
    Q_PROPERTY(QFont font READ font WRITE setFont NOTIFY changed)

public:
    explicit HeatKey(QQuickItem *parent = nullptr);

    QList<int> scores() const { return m_scores; }
    void setScores(const QList<int> &scores);
    qreal spacing() const { return m_spacing; }
    void setSpacing(qreal spacing);
    QFont font() const { return m_font; }
    void setFont(const QFont &font);

Q_SIGNALS:
    void changed();

protected:
    void itemChange(ItemChange change, const ItemChangeData &value) override;
    QSGNode *updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *data) override;

private:
    void resize();

    QList<int> m_scores;
    qreal m_spacing = 0;
    QFont m_font;
};
