#pragma once

#include <windows.h>

#include <optional>

namespace win32host {

// The user's choice of light or dark apps: the 32-bit value
// "AppsUseLightTheme" under the current user's personalisation key.
// Nothing when the value is missing or is not a 32-bit number.
std::optional<DWORD> readAppsUseLightTheme();

enum class TitleBar { Unchanged, Dark, Light };

// Draws the window's title bar dark when the user chose dark apps and light
// otherwise, through the window manager's immersive dark mode attribute
// (20; Windows 10 before build 18985 knows it as 19, tried when 20 is
// refused). Leaves the title bar as the system draws it when the choice
// cannot be read. Gives what it asked for.
TitleBar applyTitleBarTheme(HWND window);

// The call that sets a window attribute of the desktop window manager.
using SetWindowAttributeFn = HRESULT(WINAPI *)(HWND, DWORD, LPCVOID, DWORD);

// Replaces the call applyTitleBarTheme makes, so that tests can see what is
// asked of the window manager; nullptr restores the system's.
void setWindowAttributeFunction(SetWindowAttributeFn fn);

} // namespace win32host
