#pragma once

#include <QByteArrayList>
#include <QPoint>
#include <QQuickView>
#include <QSize>
#include <QString>

#include <QCoro/QCoroTask>

// The main window: created hidden, it starts the application inside its
// view and becomes visible only once the application's first screen is
// ready to draw. One per process.
class MainWindow : public QObject
{
    Q_OBJECT
public:
    explicit MainWindow(QObject *parent = nullptr);
    ~MainWindow() override;

    // Creates the window (hidden) and starts the application in it.
    // Completes with false when the window or the application's root screen
    // cannot be created; nothing is shown then.
    QCoro::Task<bool> create(QString title, QPoint origin, QSize size, QByteArrayList args);

    void setQuitOnClose(bool quit);
    void show();
    void destroy();

    QQuickView *view() const { return m_view; }

Q_SIGNALS:
    // The first frame after show() has been put on screen.
    void firstFrameShown();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QQuickView *m_view = nullptr;
    bool m_quitOnClose = false;
};
