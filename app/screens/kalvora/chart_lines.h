#pragma once

#include "widgets/kept_pictures.h"
#include "widgets/laid_text.h"
#include "widgets/laid_text_item.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// A member's chart lines drawn as one item: each line's label ("Lagna: ")
// and its value beside it, the value wrapping under itself, set as a row of
// two texts sets them; the lines stand `spacing` apart. Its height follows
// its lines.
class ChartLines : public LaidTextItem
{
    Q_OBJECT
    QML_ELEMENT
    // The lines, chartLine values.
    Q_PROPERTY(QList<QVariant> lines READ lines WRITE setLines NOTIFY changed)
    Q_PROPERTY(QFont labelFont READ labelFont WRITE setLabelFont NOTIFY changed)
    Q_PROPERTY(QFont valueFont READ valueFont WRITE setValueFont NOTIFY changed)
    Q_PROPERTY(QColor labelColor READ labelColor WRITE setLabelColor NOTIFY changed)
    // The colour of a value whose line names none.
    Q_PROPERTY(QColor valueColor READ valueColor WRITE setValueColor NOTIFY changed)
    Q_PROPERTY(qreal spacing READ spacing WRITE setSpacing NOTIFY changed)
    // The lines as a screen reader reads them, one after another.
    Q_PROPERTY(QString spoken READ spoken NOTIFY changed)

public:
    explicit ChartLines(QQuickItem *parent = nullptr);

    QVariantList lines() const { return m_lines; }
    void setLines(const QVariantList &v);
    QFont labelFont() const { return m_labelFont; }
    void setLabelFont(const QFont &v);
    QFont valueFont() const { return m_valueFont; }
    void setValueFont(const QFont &v);
    QColor labelColor() const { return m_labelColor; }
    void setLabelColor(const QColor &v);
    QColor valueColor() const { return m_valueColor; }
    void setValueColor(const QColor &v);
    qreal spacing() const { return m_spacing; }
    void setSpacing(qreal v);
    QString spoken() const;

Q_SIGNALS:
    void changed();

protected:
    QSGNode *updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *data) override;

private:
    struct Line
    {
        LaidText label;
        LaidText value;
        QColor color;
        qreal y = 0;
        qreal valueX = 0;
    };

    void relayout() override;
    QByteArray key(qreal dpr, const QPointF &shift) const;

    QVariantList m_lines;
    QFont m_labelFont;
    QFont m_valueFont;
    QColor m_labelColor;
    QColor m_valueColor;
    qreal m_spacing = 0;
    QList<Line> m_laid;
    KeptPicture m_picture;
};
