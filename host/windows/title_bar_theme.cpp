#include "title_bar_theme.h"

#include <dwmapi.h>

namespace win32host {

namespace {

constexpr DWORD kImmersiveDarkMode = 20;
constexpr DWORD kImmersiveDarkModeBefore20H1 = 19;
constexpr wchar_t kPersonalizeKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";
constexpr wchar_t kLightThemeValue[] = L"AppsUseLightTheme";

HRESULT WINAPI systemSetWindowAttribute(HWND window, DWORD attribute, LPCVOID value, DWORD size)
{
    return ::DwmSetWindowAttribute(window, attribute, value, size);
}

SetWindowAttributeFn g_setAttribute = &systemSetWindowAttribute;

} // namespace

std::optional<DWORD> readAppsUseLightTheme()
{
    DWORD value = 0;
    DWORD size = sizeof(value);
    const LSTATUS status = ::RegGetValueW(HKEY_CURRENT_USER, kPersonalizeKey, kLightThemeValue, RRF_RT_REG_DWORD,
                                          nullptr, &value, &size);
    if (status != ERROR_SUCCESS)
        return std::nullopt;
    return value;
}

TitleBar applyTitleBarTheme(HWND window)
{
    const std::optional<DWORD> light = readAppsUseLightTheme();
    if (!light)
        return TitleBar::Unchanged;
    const BOOL dark = *light == 0 ? TRUE : FALSE;
    if (FAILED(g_setAttribute(window, kImmersiveDarkMode, &dark, sizeof(dark))))
        g_setAttribute(window, kImmersiveDarkModeBefore20H1, &dark, sizeof(dark));
    return dark ? TitleBar::Dark : TitleBar::Light;
}

void setWindowAttributeFunction(SetWindowAttributeFn fn)
{
    g_setAttribute = fn != nullptr ? fn : &systemSetWindowAttribute;
}

} // namespace win32host
