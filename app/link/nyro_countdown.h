#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

// The running text of a countdown placement, worked out again every 30 seconds while it
// is active (shown); the clock is the placements' clock.
class NyroCountdown : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString until READ until WRITE setUntil NOTIFY textChanged)
    Q_PROPERTY(QString after READ after WRITE setAfter NOTIFY textChanged)
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)
    Q_PROPERTY(QString text READ text NOTIFY textChanged)

public:
    static constexpr int redrawMs = 30000;

    explicit NyroCountdown(QObject *parent = nullptr);

    QString until() const { return m_until; }
    void setUntil(const QString &until);
    QString after() const { return m_after; }
    void setAfter(const QString &after);
    bool active() const { return m_timer.isActive(); }
    void setActive(bool active);
    QString text() const { return m_text; }

Q_SIGNALS:
    void textChanged();
    void activeChanged();

private:
    void update();

    QString m_until;
    QString m_after;
    QString m_text;
    QTimer m_timer;
};
