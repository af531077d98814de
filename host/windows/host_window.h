#pragma once

#include <windows.h>

#include <string>

namespace win32host {

// The icon group the window class shows (the executable's resource).
constexpr int kAppIconId = 101;

// A top-level window of the host's own class. The class is registered on
// the first create() and unregistered when the last window object is gone.
// Derived windows add their content in onCreate() and take messages first
// in messageHandler(); they call destroy() in their own destructor.
class HostWindow
{
public:
    struct Point {
        int x = 0;
        int y = 0;
    };
    struct Size {
        int width = 0;
        int height = 0;
    };

    HostWindow();
    virtual ~HostWindow();
    HostWindow(const HostWindow &) = delete;
    HostWindow &operator=(const HostWindow &) = delete;

    // Creates the window, hidden, at `origin` with the outer size `size`,
    // both in logical pixels scaled by the DPI of the monitor nearest to the
    // origin; then runs onCreate(). False when either fails.
    bool create(const std::wstring &title, Point origin, Size size);
    // Runs onDestroy() and destroys the window, if there is one.
    void destroy();
    // When set, destroying the window ends the message loop (exit code 0).
    void setQuitOnClose(bool quit);
    void show();
    // Makes `content` the child that fills the client area and has the focus.
    void setChildContent(HWND content);

    HWND handle() const { return m_window; }
    HWND childContent() const { return m_child; }
    RECT clientArea() const;

    static const wchar_t *className();

protected:
    virtual bool onCreate();
    virtual void onDestroy();
    virtual LRESULT messageHandler(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
    // The DPI the window is created for; the monitor's nearest to `origin`.
    virtual unsigned dpiNear(POINT origin) const;

private:
    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
    static HostWindow *fromHandle(HWND window);
    void fitChildToClientArea();

    HWND m_window = nullptr;
    HWND m_child = nullptr;
    bool m_quitOnClose = false;
};

// Runs the thread's message loop until the quit message; gives its code.
int runMessageLoop();

} // namespace win32host
