#include "main_window.h"

#include "main.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>

MainWindow::MainWindow(QObject *parent) : QObject(parent) {}

MainWindow::~MainWindow()
{
    destroy();
}

QCoro::Task<bool> MainWindow::create(QString title, QPoint origin, QSize size, QByteArrayList args)
{
    destroy();
    QPointer self(this);
    m_view = new QQuickView();
    m_view->setTitle(title);
    m_view->setResizeMode(QQuickView::SizeRootObjectToView);
    // Logical pixels: Qt scales them by the screen's device pixel ratio.
    m_view->setPosition(origin);
    m_view->resize(size);
    m_view->setColor(QColor(0x07, 0x0A, 0x12));

    m_view->installEventFilter(this);

    kalvora::prepareEngine(*m_view->engine());
    const bool ok = co_await kalvora::startApp(*m_view, std::move(args));
    if (!self)
        co_return false;
    co_return ok && m_view->rootObject() != nullptr;
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_view && event->type() == QEvent::Close && m_quitOnClose)
        QCoreApplication::exit(0);
    return QObject::eventFilter(watched, event);
}

void MainWindow::setQuitOnClose(bool quit)
{
    m_quitOnClose = quit;
}

void MainWindow::show()
{
    if (!m_view)
        return;
    connect(
        m_view, &QQuickWindow::frameSwapped, this, [this] { Q_EMIT firstFrameShown(); },
        Qt::SingleShotConnection);
    m_view->show();
}

void MainWindow::destroy()
{
    if (m_view) {
        delete m_view;
        m_view = nullptr;
    }
}
