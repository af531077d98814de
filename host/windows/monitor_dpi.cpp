#include "monitor_dpi.h"

namespace win32host {

namespace {
constexpr unsigned kBaseDpi = 96;
// MDT_EFFECTIVE_DPI of GetDpiForMonitor.
constexpr int kEffectiveDpi = 0;
} // namespace

unsigned monitorDpiNear(POINT point)
{
    HMONITOR monitor = ::MonitorFromPoint(point, MONITOR_DEFAULTTONEAREST);
    if (HMODULE shcore = ::LoadLibraryW(L"Shcore.dll")) {
        using GetDpiForMonitorFn = HRESULT(WINAPI *)(HMONITOR, int, UINT *, UINT *);
        auto getDpi = reinterpret_cast<GetDpiForMonitorFn>(
            reinterpret_cast<void *>(::GetProcAddress(shcore, "GetDpiForMonitor")));
        UINT x = 0;
        UINT y = 0;
        const bool ok = getDpi != nullptr && monitor != nullptr
                        && SUCCEEDED(getDpi(monitor, kEffectiveDpi, &x, &y)) && x > 0;
        ::FreeLibrary(shcore);
        if (ok)
            return x;
    }
    unsigned dpi = kBaseDpi;
    if (HDC screen = ::GetDC(nullptr)) {
        const int caps = ::GetDeviceCaps(screen, LOGPIXELSX);
        if (caps > 0)
            dpi = static_cast<unsigned>(caps);
        ::ReleaseDC(nullptr, screen);
    }
    return dpi;
}

int physicalPixels(int logical, unsigned dpi)
{
    const double scale = static_cast<double>(dpi) / kBaseDpi;
    return static_cast<int>(logical * scale);
}

void enableNonClientDpiScaling(HWND window)
{
    HMODULE user32 = ::GetModuleHandleW(L"User32.dll");
    if (user32 == nullptr)
        return;
    using EnableFn = BOOL(WINAPI *)(HWND);
    auto enable = reinterpret_cast<EnableFn>(
        reinterpret_cast<void *>(::GetProcAddress(user32, "EnableNonClientDpiScaling")));
    if (enable != nullptr)
        enable(window);
}

} // namespace win32host
