#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The zoom of the whole window's pages: the transformation of the viewer (a scale from 1 to
// 4 and an offset that keeps the enlarged content covering the viewport), and the scale the
// badge shows, which follows the transformation only when it moves by more than 0.01.
// Nothing of it is kept: every start begins at 100%.
class NyroZoomState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The transformation.
    Q_PROPERTY(qreal viewScale READ viewScale NOTIFY transformChanged)
    Q_PROPERTY(qreal offsetX READ offsetX NOTIFY transformChanged)
    Q_PROPERTY(qreal offsetY READ offsetY NOTIFY transformChanged)
    // The last scale taken from the transformation.
    Q_PROPERTY(qreal scale READ scale NOTIFY scaleChanged)
    // Above 1.01: the badge shows and dragging pans.
    Q_PROPERTY(bool zoomed READ zoomed NOTIFY scaleChanged)
    Q_PROPERTY(QString badgeText READ badgeText NOTIFY scaleChanged)
    Q_PROPERTY(qreal viewportWidth READ viewportWidth WRITE setViewportWidth NOTIFY transformChanged)
    Q_PROPERTY(qreal viewportHeight READ viewportHeight WRITE setViewportHeight NOTIFY transformChanged)

public:
    static constexpr qreal minScale = 1.0;
    static constexpr qreal maxScale = 4.0;
    // Changes of the scale this small are not followed.
    static constexpr qreal followStep = 0.01;

    explicit NyroZoomState(QObject *parent = nullptr);

    qreal viewScale() const { return m_viewScale; }
    qreal offsetX() const { return m_x; }
    qreal offsetY() const { return m_y; }
    qreal scale() const { return m_scale; }
    bool zoomed() const { return m_scale > 1.0 + followStep; }
    QString badgeText() const;
    qreal viewportWidth() const { return m_width; }
    void setViewportWidth(qreal width);
    qreal viewportHeight() const { return m_height; }
    void setViewportHeight(qreal height);

    // Sets the transformation: the scale kept within 1 to 4, the offset within the viewport.
    Q_INVOKABLE void setTransform(qreal scale, qreal x, qreal y);
    // Multiplies the scale by `factor`, keeping the viewport point (px, py) where it is.
    Q_INVOKABLE void zoomAt(qreal factor, qreal px, qreal py);
    // Moves the enlarged content by (dx, dy).
    Q_INVOKABLE void panBy(qreal dx, qreal dy);
    // Back to 100%, no offset.
    Q_INVOKABLE void reset();

Q_SIGNALS:
    void transformChanged();
    void scaleChanged();

private:
    void follow();

    qreal m_viewScale = 1.0;
    qreal m_x = 0;
    qreal m_y = 0;
    qreal m_scale = 1.0;
    qreal m_width = 0;
    qreal m_height = 0;
};
