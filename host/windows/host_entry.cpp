#include "host_entry.h"

#include <objbase.h>

namespace win32host {

const wchar_t kMainWindowTitle[] = L"ORVELA Family Kalvora";

ComApartment::ComApartment()
{
    m_initialised = SUCCEEDED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
}

ComApartment::~ComApartment()
{
    release();
}

void ComApartment::release()
{
    if (m_initialised)
        ::CoUninitialize();
    m_initialised = false;
}

int runMainWindow(HostWindow &window)
{
    if (!window.create(kMainWindowTitle, kMainWindowOrigin, kMainWindowSize)) {
        window.destroy();
        return 1;
    }
    window.setQuitOnClose(true);
    runMessageLoop();
    window.destroy();
    return 0;
}

} // namespace win32host
