#pragma once

#include "host_window.h"

namespace win32host {

// COM for this thread as a single-threaded apartment, for as long as the
// object lives or until release().
class ComApartment
{
public:
    ComApartment();
    ~ComApartment();
    ComApartment(const ComApartment &) = delete;
    ComApartment &operator=(const ComApartment &) = delete;
    void release();

private:
    bool m_initialised = false;
};

// The main window's title, origin and size in logical pixels.
extern const wchar_t kMainWindowTitle[];
constexpr HostWindow::Point kMainWindowOrigin{10, 10};
constexpr HostWindow::Size kMainWindowSize{1280, 720};

// Creates the main window and runs the message loop until it is closed.
// Gives the process's exit code: 1 when the window or its content cannot be
// created (nothing is shown then), 0 after the window was closed.
int runMainWindow(HostWindow &window);

} // namespace win32host
