#pragma once

#include "host_window.h"

namespace win32host {

// The main window of the cross-built host, where the Qt Quick view of the
// application is not available: a plain child view that draws one frame off
// screen and then has the window shown, the way the real view does after
// the application's first frame. It proves the Win32 half of the host
// (window, resources, arguments, exit codes) without Qt for Windows.
//
// Test hooks, read from the environment:
//   KALVORA_CLOSE_AFTER_FIRST_FRAME=1  close the window once it is shown
//   KALVORA_STANDIN_NO_VIEW=1          fail to create the view (exit code 1)
class StandinWindow : public HostWindow
{
public:
    StandinWindow() = default;
    ~StandinWindow() override;

protected:
    bool onCreate() override;
    void onDestroy() override;
    LRESULT messageHandler(HWND window, UINT message, WPARAM wparam, LPARAM lparam) override;

private:
    void firstFrameDrawn();

    HWND m_view = nullptr;
};

} // namespace win32host
