#pragma once

#include <windows.h>

namespace win32host {

// The effective DPI of the monitor nearest to `point` (96 at 100 %).
// Falls back to the screen's DPI where the per-monitor query is missing.
unsigned monitorDpiNear(POINT point);

// `logical` pixels at `dpi`, cut to whole pixels.
int physicalPixels(int logical, unsigned dpi);

// Has the system scale the window's caption and frame with the monitor's
// DPI, where the running system offers it (looked up at run time).
void enableNonClientDpiScaling(HWND window);

} // namespace win32host
