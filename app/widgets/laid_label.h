#pragma once

#include "widgets/kept_pictures.h"
#include "widgets/laid_text.h"
#include "widgets/laid_text_item.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <QtQml/qqmlregistration.h>

// A plain text that wraps between words (or inside a word wider than its
// line), drawn as a picture: it looks as a wrapping Text of that font and
// colour, and is laid out once for every page that shows it, however often
// the page is made again. For the fixed texts of long pages; its height
// follows its lines, and it is as wide as its text unless given a width.
class LaidLabel : public LaidTextItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY changed)
    Q_PROPERTY(QFont font READ font WRITE setFont NOTIFY changed)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY changed)

public:
    explicit LaidLabel(QQuickItem *parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString &v);
    QFont font() const { return m_font; }
    void setFont(const QFont &v);
    QColor color() const { return m_color; }
    void setColor(const QColor &v);

Q_SIGNALS:
    void changed();

protected:
    QSGNode *updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *data) override;

private:
    void relayout() override;

    QString m_text;
    QFont m_font;
    QColor m_color = Qt::black;
    LaidText m_laid;
    KeptPicture m_picture;
};
