#pragma once

#include "reading/heatmap_model.h"
#include "widgets/kept_pictures.h"
#include "widgets/laid_text.h"
#include "widgets/laid_text_item.h"

#include <QColor>
#include <QFont>
#include <QGlyphRun>
#include <QImage>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// The words at both sides of a forecast heat map, drawn as one item: the
// name of each row in the column at the left and its average in the column
// at the right, with the scrolling squares between them. Rows are stacked
// from the item's top; each is as tall as its name (rowHeights), and the
// map's squares take those heights.
//
// A name is set as a label that is never cut would set it: it wraps between
// words, and a word wider than the column makes the whole name smaller
// (down to minimumPixelSize, below which the word breaks). A member's name,
// which the user typed, is cut with an ellipsis after two lines; the rows
// the map names itself keep up to four. Texts are drawn as plain text.
//
// Each column is one picture. The names are the same on every sheet and
// span of a reading, so their picture is kept (KeptPicture) and painted
// once for all of them.
class HeatLabels : public LaidTextItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(HeatmapModel *grid READ grid WRITE setGrid NOTIFY gridChanged)
    // The width of the names' lines, from the item's left edge.
    Q_PROPERTY(qreal nameWidth READ nameWidth WRITE setNameWidth NOTIFY styleChanged)
    // Where the averages' column begins and how wide it is.
    Q_PROPERTY(qreal averagesX READ averagesX WRITE setAveragesX NOTIFY styleChanged)
    Q_PROPERTY(qreal averageWidth READ averageWidth WRITE setAverageWidth NOTIFY styleChanged)
    // The height of a row whose name is short.
    Q_PROPERTY(qreal rowHeight READ rowHeight WRITE setRowHeight NOTIFY styleChanged)
    // The texts' font (its pixel size); the application's font until set.
    Q_PROPERTY(QFont font READ font WRITE setFont NOTIFY styleChanged)
    // The colour of names that have none of their own, and of averages.
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY styleChanged)
    // The colour of the family's average.
    Q_PROPERTY(QColor familyColor READ familyColor WRITE setFamilyColor NOTIFY styleChanged)
    // The smallest pixel size a name shrinks to.
    Q_PROPERTY(int minimumPixelSize READ minimumPixelSize WRITE setMinimumPixelSize NOTIFY styleChanged)
    // The height of each row, top to bottom.
    Q_PROPERTY(QList<qreal> rowHeights READ rowHeights NOTIFY rowsChanged)
    // The rows as a screen reader reads them: each name in full with its
    // average.
    Q_PROPERTY(QString spoken READ spoken NOTIFY rowsChanged)

public:
    // Weights of the names (the family's is heavier) and of the averages.
    static constexpr int nameWeight = 600;
    static constexpr int familyNameWeight = 800;
    static constexpr int averageWeight = 800;
    // The names' lines stand closer than the font's own line height.
    static constexpr qreal nameLineHeight = 0.9;
    // Room above and below a name within its row.
    static constexpr qreal namePadding = 6;

    explicit HeatLabels(QQuickItem *parent = nullptr);

    // `text` on one line, centred across `width`.
    static LaidText layAverage(const QString &text, const QFont &font, qreal width);

    HeatmapModel *grid() const { return m_grid; }
    void setGrid(HeatmapModel *grid);
    qreal nameWidth() const { return m_nameWidth; }
    void setNameWidth(qreal v);
    qreal averagesX() const { return m_averagesX; }
    void setAveragesX(qreal v);
    qreal averageWidth() const { return m_averageWidth; }
    void setAverageWidth(qreal v);
    qreal rowHeight() const { return m_rowHeight; }
    void setRowHeight(qreal v);
    QFont font() const { return m_font; }
    void setFont(const QFont &v);
    QColor color() const { return m_color; }
    void setColor(const QColor &v);
    QColor familyColor() const { return m_familyColor; }
    void setFamilyColor(const QColor &v);
    int minimumPixelSize() const { return m_minimumPixelSize; }
    void setMinimumPixelSize(int v);

    QList<qreal> rowHeights() const;
    QString spoken() const;

    // Where a row's name and average are drawn, in the item's coordinates,
    // and what they read; empty off the rows.
    Q_INVOKABLE QRectF nameRect(int row) const;
    Q_INVOKABLE QRectF averageRect(int row) const;
    Q_INVOKABLE QString shownName(int row) const;
    Q_INVOKABLE QString shownAverage(int row) const;
    Q_INVOKABLE bool nameTruncated(int row) const;
    // How many times the names' picture was painted rather than found kept.
    static int namePicturesPainted();

Q_SIGNALS:
    void gridChanged();
    void styleChanged();
    void rowsChanged();

protected:
    QSGNode *updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *data) override;

private:
    struct Row
    {
        qreal top = 0;
        qreal height = 0;
        QString fullName;
        LaidText name;
        QPointF namePlace;
        QColor nameColor;
        LaidText average;
        QPointF averagePlace;
        QColor averageColor;
    };

    void relayout() override;
    const Row *rowAt(int row) const;
    QImage paintNames(qreal dpr) const;
    QImage paintAverages(qreal dpr) const;
    QByteArray namesKey(qreal dpr) const;
    QByteArray averagesKey(qreal dpr) const;

    QPointer<HeatmapModel> m_grid;
    QMetaObject::Connection m_gridReset;
    qreal m_nameWidth = 0;
    qreal m_averagesX = 0;
    qreal m_averageWidth = 0;
    qreal m_rowHeight = 0;
    QFont m_font;
    QColor m_color;
    QColor m_familyColor;
    int m_minimumPixelSize = 8;

    QList<Row> m_rows;
    KeptPicture m_namesPicture;
    KeptPicture m_averagesPicture;
};

// The column labels above a heat map's squares (days, months, years), one
// in each 32-pixel slot, drawn as one picture. A label wider than its slot
// shrinks to fit, as the application's labels do, and stays centred in the
// slot and the item's height.
class HeatColumns : public LaidTextItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QStringList labels READ labels WRITE setLabels NOTIFY changed)
    Q_PROPERTY(qreal slotWidth READ slotWidth WRITE setSlotWidth NOTIFY changed)
    // The labels' font (its pixel size); the application's font until set.
    Q_PROPERTY(QFont font READ font WRITE setFont NOTIFY changed)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY changed)
    // The smallest pixel size a label shrinks to.
    Q_PROPERTY(int minimumPixelSize READ minimumPixelSize WRITE setMinimumPixelSize NOTIFY changed)
    // The labels as a screen reader reads them, one after another.
    Q_PROPERTY(QString spoken READ spoken NOTIFY changed)

public:
    explicit HeatColumns(QQuickItem *parent = nullptr);

    QStringList labels() const { return m_labels; }
    void setLabels(const QStringList &v);
    qreal slotWidth() const { return m_slotWidth; }
    void setSlotWidth(qreal v);
    QFont font() const { return m_font; }
    void setFont(const QFont &v);
    QColor color() const { return m_color; }
    void setColor(const QColor &v);
    int minimumPixelSize() const { return m_minimumPixelSize; }
    void setMinimumPixelSize(int v);
    QString spoken() const { return m_labels.join(QLatin1String(", ")); }

    // Where a label is drawn, in the item's coordinates, and what it reads;
    // empty off the labels.
    Q_INVOKABLE QRectF labelRect(int column) const;
    Q_INVOKABLE QString shownLabel(int column) const;

Q_SIGNALS:
    void changed();

protected:
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    QSGNode *updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *data) override;

private:
    void relayout() override;
    QByteArray key(qreal dpr) const;

    QStringList m_labels;
    qreal m_slotWidth = 0;
    QFont m_font;
    QColor m_color;
    int m_minimumPixelSize = 8;

    QList<LaidText> m_laid;
    KeptPicture m_picture;
};
