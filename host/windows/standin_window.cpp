#include "standin_window.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace win32host {

namespace {

constexpr wchar_t kViewClass[] = L"KALVORA_STANDIN_VIEW";
constexpr UINT kFrameDrawn = WM_APP + 1;
const COLORREF kBackground = RGB(0x07, 0x0A, 0x12);

bool flagSet(const char *name)
{
    const char *value = std::getenv(name);
    return value != nullptr && std::strcmp(value, "1") == 0;
}

LRESULT CALLBACK viewProc(HWND view, UINT message, WPARAM wparam, LPARAM lparam)
{
    if (message == WM_PAINT) {
        PAINTSTRUCT paint;
        HDC dc = ::BeginPaint(view, &paint);
        HBRUSH brush = ::CreateSolidBrush(kBackground);
        ::FillRect(dc, &paint.rcPaint, brush);
        ::DeleteObject(brush);
        ::EndPaint(view, &paint);
        return 0;
    }
    return ::DefWindowProcW(view, message, wparam, lparam);
}

void registerViewClass()
{
    WNDCLASSW viewClass{};
    if (::GetClassInfoW(::GetModuleHandleW(nullptr), kViewClass, &viewClass))
        return;
    viewClass.lpfnWndProc = &viewProc;
    viewClass.hInstance = ::GetModuleHandleW(nullptr);
    viewClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    viewClass.lpszClassName = kViewClass;
    ::RegisterClassW(&viewClass);
}

// Draws one frame of the view into memory: it needs no visible window.
void drawFrameOffScreen(HWND view)
{
    RECT area{};
    ::GetClientRect(view, &area);
    HDC screen = ::GetDC(view);
    HDC memory = ::CreateCompatibleDC(screen);
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, area.right > 0 ? area.right : 1, area.bottom > 0 ? area.bottom : 1);
    HGDIOBJ old = ::SelectObject(memory, bitmap);
    HBRUSH brush = ::CreateSolidBrush(kBackground);
    ::FillRect(memory, &area, brush);
    ::DeleteObject(brush);
    ::SelectObject(memory, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(memory);
    ::ReleaseDC(view, screen);
}

} // namespace

StandinWindow::~StandinWindow()
{
    destroy();
}

bool StandinWindow::onCreate()
{
    if (!HostWindow::onCreate())
        return false;
    if (flagSet("KALVORA_STANDIN_NO_VIEW"))
        return false;
    registerViewClass();
    const RECT area = clientArea();
    m_view = ::CreateWindowExW(0, kViewClass, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0, 0,
                               area.right - area.left, area.bottom - area.top, handle(), nullptr,
                               ::GetModuleHandleW(nullptr), nullptr);
    if (m_view == nullptr)
        return false;
    setChildContent(m_view);
    // The frame is drawn from the message loop, as an engine would.
    ::PostMessageW(handle(), kFrameDrawn, 0, 0);
    return true;
}

void StandinWindow::onDestroy()
{
    if (m_view != nullptr) {
        ::DestroyWindow(m_view);
        m_view = nullptr;
    }
    HostWindow::onDestroy();
}

void StandinWindow::firstFrameDrawn()
{
    show();
    RECT frame{};
    ::GetWindowRect(handle(), &frame);
    const RECT area = clientArea();
    RECT view{};
    ::GetWindowRect(m_view, &view);
    std::printf("shown at %ld,%ld size %ldx%ld visible %d view %ldx%ld client %ldx%ld\n", frame.left, frame.top,
                frame.right - frame.left, frame.bottom - frame.top, ::IsWindowVisible(handle()) ? 1 : 0,
                view.right - view.left, view.bottom - view.top, area.right - area.left, area.bottom - area.top);
    std::fflush(stdout);
    if (flagSet("KALVORA_CLOSE_AFTER_FIRST_FRAME"))
        ::PostMessageW(handle(), WM_CLOSE, 0, 0);
}

LRESULT StandinWindow::messageHandler(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    switch (message) {
    case kFrameDrawn:
        drawFrameOffScreen(m_view);
        firstFrameDrawn();
        return 0;
    case WM_FONTCHANGE:
        // The real view reloads the system fonts here.
        std::printf("fonts changed\n");
        std::fflush(stdout);
        break;
    default:
        break;
    }
    return HostWindow::messageHandler(window, message, wparam, lparam);
}

} // namespace win32host
