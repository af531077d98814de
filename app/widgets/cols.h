#pragma once

#include <QList>
#include <QQuickItem>
#include <QRectF>
#include <QtQml/qqmlregistration.h>

// Where Cols puts its children for one width.
struct ColsArrangement {
    int columns = 1;
    QList<QRectF> cells; // one per child, in order
    qreal height = 0;
};

// Responsive grid: as many equal columns as fit the minimum width, one to
// three. Children are cut into rows in order; an incomplete last row leaves
// its remaining cells empty. Rows are top-aligned and `gap` apart. Each
// child keeps its own height and gets the cell's width, as soon as it joins
// and whenever the grid's width changes; places follow at the next polish.
class Cols : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qreal minWidth READ minWidth WRITE setMinWidth NOTIFY minWidthChanged)
    Q_PROPERTY(qreal gap READ gap WRITE setGap NOTIFY gapChanged)
    Q_PROPERTY(int columns READ columns NOTIFY columnsChanged)

public:
    explicit Cols(QQuickItem *parent = nullptr);

    static int columnCount(qreal width, qreal minWidth);
    static ColsArrangement arrange(qreal width, qreal minWidth, qreal gap, const QList<qreal> &heights);

    qreal minWidth() const { return m_minWidth; }
    void setMinWidth(qreal v);
    qreal gap() const { return m_gap; }
    void setGap(qreal v);
    int columns() const { return m_columns; }

Q_SIGNALS:
    void minWidthChanged();
    void gapChanged();
    void columnsChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData &value) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void updatePolish() override;
    void componentComplete() override;

private:
    static bool takesCell(const QQuickItem *child);
    QList<QQuickItem *> laidOutChildren() const;
    qreal cellWidth() const;
    // Gives every child its cell's width now, and lays the grid out at the
    // next polish.
    void giveWidths();

    qreal m_minWidth = 300;
    qreal m_gap = 14;
    int m_columns = 1;
};
