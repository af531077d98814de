#pragma once

#include "widgets/glow_item.h"
#include "widgets/kept_pictures.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QTextLayout>

// A glowing heading: text with one blurred shadow in its own colour. The
// text is shaped by QTextLayout, so Indic scripts and icon-font ligatures
// come out right. Defaults follow hud::glowText. Its pictures are kept
// (KeptPicture): a heading made again is not painted again.
class GlowText : public GlowItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY changed)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY changed)
    Q_PROPERTY(qreal pixelSize READ pixelSize WRITE setPixelSize NOTIFY changed)
    Q_PROPERTY(int weight READ weight WRITE setWeight NOTIFY changed)
    Q_PROPERTY(qreal letterSpacing READ letterSpacing WRITE setLetterSpacing NOTIFY changed)
    // Empty means the application font.
    Q_PROPERTY(QString fontFamily READ fontFamily WRITE setFontFamily NOTIFY changed)
    // Unset means the text colour at 55%.
    Q_PROPERTY(QColor glowColor READ glowColor WRITE setGlowColor RESET resetGlowColor NOTIFY changed)
    Q_PROPERTY(qreal glowBlur READ glowBlur WRITE setGlowBlur NOTIFY changed)
    // Qt.AlignLeft, Qt.AlignHCenter or Qt.AlignRight within the item's width.
    Q_PROPERTY(int horizontalAlignment READ horizontalAlignment WRITE setHorizontalAlignment NOTIFY changed)
    // Wrap at the item's width; otherwise one line cut with an ellipsis.
    Q_PROPERTY(bool wrap READ wrap WRITE setWrap NOTIFY changed)

public:
    explicit GlowText(QQuickItem *parent = nullptr);

    qreal overflow() const override;
    void paintGlow(QPainter *painter, const QRectF &box, qreal dpr) override;
    QImage canvasPicture(const QSize &pixels, qreal dpr) override;
    // How many pictures were painted rather than found among those kept.
    static int picturesPainted();

    QString text() const { return m_text; }
    void setText(const QString &v);
    QColor color() const { return m_color; }
    void setColor(const QColor &v);
    qreal pixelSize() const { return m_pixelSize; }
    void setPixelSize(qreal v);
    int weight() const { return m_weight; }
    void setWeight(int v);
    qreal letterSpacing() const { return m_letterSpacing; }
    void setLetterSpacing(qreal v);
    QString fontFamily() const { return m_fontFamily; }
    void setFontFamily(const QString &v);
    QColor glowColor() const;
    void setGlowColor(const QColor &v);
    void resetGlowColor() { setGlowColor(QColor()); }
    qreal glowBlur() const { return m_glowBlur; }
    void setGlowBlur(qreal v);
    int horizontalAlignment() const { return m_alignment; }
    void setHorizontalAlignment(int v);
    bool wrap() const { return m_wrap; }
    void setWrap(bool v);

    QFont font() const;

Q_SIGNALS:
    void changed();

protected:
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    template <typename T> void assign(T &field, const T &value);
    void relayout();
    // Lays the text out for `width` (no limit when <= 0); returns its size.
    QSizeF layoutText(QTextLayout &layout, qreal width) const;
    QString shownText(qreal width) const;

    QString m_text;
    QColor m_color = Qt::white;
    qreal m_pixelSize = 16;
    int m_weight = 800;
    qreal m_letterSpacing = 0.3;
    QString m_fontFamily;
    QColor m_glowColor;
    qreal m_glowBlur = 12;
    int m_alignment = Qt::AlignLeft;
    bool m_wrap = false;

    KeptPicture m_picture;
};
