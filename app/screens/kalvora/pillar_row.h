#pragma once

#include "widgets/kept_pictures.h"
#include "widgets/laid_text.h"
#include "widgets/laid_text_item.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class ScoreCellItem;

// A member's four pillar scores side by side, `spacing` apart, each a column
// of the pillar's icon, its score's square (a ScoreCell, objectName
// "memberScore") and the pillar's name under it, shrunk to fit as a
// FitLabel shrinks. The icons and names are drawn as one picture; the
// squares are items of their own, which draw, ripple and tap as every
// square does. Its height follows its names.
//
// Not in the accessibility tree, as the squares are not: the card's
// CellCursor says each score.
class PillarRow : public LaidTextItem
{
    Q_OBJECT
    QML_ELEMENT
    // The pillars, pillarScore values.
    Q_PROPERTY(QList<QVariant> pillars READ pillars WRITE setPillars NOTIFY changed)
    Q_PROPERTY(QFont labelFont READ labelFont WRITE setLabelFont NOTIFY changed)
    Q_PROPERTY(QColor labelColor READ labelColor WRITE setLabelColor NOTIFY changed)
    // The smallest size a name shrinks to before it wraps inside a word.
    Q_PROPERTY(int minimumPixelSize READ minimumPixelSize WRITE setMinimumPixelSize NOTIFY changed)
    Q_PROPERTY(qreal spacing READ spacing WRITE setSpacing NOTIFY changed)

public:
    static constexpr qreal iconSize = 16;
    // Between the icon, the square and the name.
    static constexpr qreal gap = 4;

    explicit PillarRow(QQuickItem *parent = nullptr);

    QVariantList pillars() const { return m_pillars; }
    void setPillars(const QVariantList &v);
    QFont labelFont() const { return m_labelFont; }
    void setLabelFont(const QFont &v);
    QColor labelColor() const { return m_labelColor; }
    void setLabelColor(const QColor &v);
    int minimumPixelSize() const { return m_minimumPixelSize; }
    void setMinimumPixelSize(int v);
    qreal spacing() const { return m_spacing; }
    void setSpacing(qreal v);

Q_SIGNALS:
    void changed();
    // The square of pillar `index` was tapped.
    void tapped(int index);

protected:
    QSGNode *updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *data) override;

private:
    struct Column
    {
        LaidText icon;
        QPointF iconPlace;
        QColor iconColor;
        LaidText label;
        QPointF labelPlace;
    };

    void relayout() override;
    QByteArray key(qreal dpr, const QPointF &shift) const;
    qreal columnWidth() const;

    QVariantList m_pillars;
    QFont m_labelFont;
    QColor m_labelColor;
    int m_minimumPixelSize = 8;
    qreal m_spacing = 0;
    QList<Column> m_laid;
    QList<ScoreCellItem *> m_cells;
    KeptPicture m_picture;
};
