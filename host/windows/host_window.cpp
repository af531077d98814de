#include "host_window.h"

#include "monitor_dpi.h"
#include "title_bar_theme.h"

namespace win32host {

namespace {

constexpr wchar_t kClassName[] = L"KALVORA_HOST_WINDOW";

// Process-wide: live window objects, and whether the class is registered.
int g_liveWindows = 0;
bool g_classRegistered = false;

void registerClassOnce(WNDPROC procedure)
{
    if (g_classRegistered)
        return;
    WNDCLASSW windowClass{};
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = ::GetModuleHandleW(nullptr);
    windowClass.hIcon = ::LoadIconW(windowClass.hInstance, MAKEINTRESOURCEW(kAppIconId));
    windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = nullptr;
    windowClass.lpszMenuName = nullptr;
    windowClass.lpszClassName = kClassName;
    ::RegisterClassW(&windowClass);
    g_classRegistered = true;
}

void unregisterClassIfUnused()
{
    if (g_liveWindows != 0 || !g_classRegistered)
        return;
    ::UnregisterClassW(kClassName, ::GetModuleHandleW(nullptr));
    g_classRegistered = false;
}

} // namespace

HostWindow::HostWindow()
{
    ++g_liveWindows;
}

HostWindow::~HostWindow()
{
    --g_liveWindows;
    destroy();
}

const wchar_t *HostWindow::className()
{
    return kClassName;
}

bool HostWindow::create(const std::wstring &title, Point origin, Size size)
{
    destroy();
    registerClassOnce(&HostWindow::windowProc);

    const POINT target{origin.x, origin.y};
    const unsigned dpi = dpiNear(target);
    HWND window = ::CreateWindowExW(0, kClassName, title.c_str(), WS_OVERLAPPEDWINDOW,
                                    physicalPixels(origin.x, dpi), physicalPixels(origin.y, dpi),
                                    physicalPixels(size.width, dpi), physicalPixels(size.height, dpi), nullptr,
                                    nullptr, ::GetModuleHandleW(nullptr), this);
    if (window == nullptr) {
        m_window = nullptr;
        return false;
    }
    applyTitleBarTheme(window);
    return onCreate();
}

void HostWindow::destroy()
{
    onDestroy();
    if (m_window != nullptr) {
        HWND window = m_window;
        m_window = nullptr;
        // Destroyed from here, the window's last messages are not ours.
        ::SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        ::DestroyWindow(window);
    }
    m_child = nullptr;
    unregisterClassIfUnused();
}

void HostWindow::setQuitOnClose(bool quit)
{
    m_quitOnClose = quit;
}

void HostWindow::show()
{
    if (m_window != nullptr)
        ::ShowWindow(m_window, SW_SHOWNORMAL);
}

void HostWindow::setChildContent(HWND content)
{
    m_child = content;
    if (m_window == nullptr || content == nullptr)
        return;
    ::SetParent(content, m_window);
    fitChildToClientArea();
    ::SetFocus(content);
}

RECT HostWindow::clientArea() const
{
    RECT area{};
    if (m_window != nullptr)
        ::GetClientRect(m_window, &area);
    return area;
}

bool HostWindow::onCreate()
{
    return true;
}

void HostWindow::onDestroy() {}

unsigned HostWindow::dpiNear(POINT origin) const
{
    return monitorDpiNear(origin);
}

void HostWindow::fitChildToClientArea()
{
    if (m_child == nullptr)
        return;
    const RECT area = clientArea();
    ::MoveWindow(m_child, area.left, area.top, area.right - area.left, area.bottom - area.top, TRUE);
}

LRESULT HostWindow::messageHandler(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    switch (message) {
    case WM_DESTROY: {
        // The system is destroying the window already: only forget it.
        m_window = nullptr;
        destroy();
        if (m_quitOnClose)
            ::PostQuitMessage(0);
        return 0;
    }
    case WM_DPICHANGED: {
        const RECT *suggested = reinterpret_cast<const RECT *>(lparam);
        ::SetWindowPos(window, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                       suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    }
    case WM_SIZE:
        fitChildToClientArea();
        return 0;
    case WM_ACTIVATE:
        if (m_child != nullptr)
            ::SetFocus(m_child);
        return 0;
    case WM_DWMCOLORIZATIONCOLORCHANGED:
        applyTitleBarTheme(window);
        return 0;
    default:
        return ::DefWindowProcW(window, message, wparam, lparam);
    }
}

HostWindow *HostWindow::fromHandle(HWND window)
{
    return reinterpret_cast<HostWindow *>(::GetWindowLongPtrW(window, GWLP_USERDATA));
}

LRESULT CALLBACK HostWindow::windowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    if (message == WM_NCCREATE) {
        const auto *create = reinterpret_cast<const CREATESTRUCTW *>(lparam);
        auto *self = static_cast<HostWindow *>(create->lpCreateParams);
        ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        enableNonClientDpiScaling(window);
        self->m_window = window;
        return ::DefWindowProcW(window, message, wparam, lparam);
    }
    if (HostWindow *self = fromHandle(window))
        return self->messageHandler(window, message, wparam, lparam);
    return ::DefWindowProcW(window, message, wparam, lparam);
}

int runMessageLoop()
{
    MSG message{};
    while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}

} // namespace win32host
