#pragma once

#include "host_window.h"

#include <QByteArrayList>
#include <QPointer>

#include <memory>

class QQuickView;
class QWindow;

// The main window of kalvora_desktop on Windows: the host's own Win32
// window with the application's Qt Quick view as its child. The view starts
// the application while the window is still hidden; the window is shown
// once the view has put its first frame on screen.
class QtHostWindow : public win32host::HostWindow
{
public:
    explicit QtHostWindow(QByteArrayList args);
    ~QtHostWindow() override;

protected:
    bool onCreate() override;
    void onDestroy() override;
    LRESULT messageHandler(HWND window, UINT message, WPARAM wparam, LPARAM lparam) override;

private:
    QByteArrayList m_args;
    // The Win32 window as Qt sees it: the parent of the view.
    std::unique_ptr<QWindow> m_frame;
    std::unique_ptr<QQuickView> m_view;
};
