#include "qt_host_window.h"

#include "main.h"

#include <QCoro/QCoroTask>
#include <QQuickItem>
#include <QQuickView>
#include <QWindow>

QtHostWindow::QtHostWindow(QByteArrayList args) : m_args(std::move(args)) {}

QtHostWindow::~QtHostWindow()
{
    destroy();
}

bool QtHostWindow::onCreate()
{
    if (!HostWindow::onCreate())
        return false;

    // The view lives inside the host's window: Qt wraps the native window
    // as the view's parent, and the view's own native window becomes the
    // child content that follows the client area.
    m_frame.reset(QWindow::fromWinId(reinterpret_cast<WId>(handle())));
    if (!m_frame)
        return false;
    m_view = std::make_unique<QQuickView>(m_frame.get());
    m_view->setResizeMode(QQuickView::SizeRootObjectToView);
    m_view->setColor(QColor(0x07, 0x0A, 0x12));

    // The application starts in the view before the window is shown: the
    // catalogue and the saved language first, then the root screen. Until
    // the message loop runs, its steps are served by a local event loop.
    kalvora::prepareEngine(*m_view->engine());
    const bool started = QCoro::waitFor(kalvora::startApp(*m_view, m_args));
    if (!started || m_view->rootObject() == nullptr)
        return false;

    m_view->show(); // a child of a hidden window: nothing is on screen yet
    setChildContent(reinterpret_cast<HWND>(m_view->winId()));

    // The window appears with the application's first frame, never empty.
    QObject::connect(
        m_view.get(), &QQuickWindow::frameSwapped, m_view.get(), [this] { show(); },
        Qt::SingleShotConnection);
    m_view->requestUpdate();
    return true;
}

void QtHostWindow::onDestroy()
{
    // The view goes first: it takes the application's root screen and the
    // QML engine with it.
    m_view.reset();
    m_frame.reset();
    HostWindow::onDestroy();
}

LRESULT QtHostWindow::messageHandler(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    // Installed or removed fonts are announced to top-level windows only;
    // the view is a child, so it hears of them from here and reloads them.
    if (message == WM_FONTCHANGE && m_view)
        ::SendMessageW(reinterpret_cast<HWND>(m_view->winId()), WM_FONTCHANGE, wparam, lparam);
    return HostWindow::messageHandler(window, message, wparam, lparam);
}
