// kalvora_desktop without the application: the Win32 host around a stand-in
// view. It prints what the real host hands the application (the arguments,
// as UTF-8) and the thread's COM apartment, so that a test can read them.
#include "host_entry.h"
#include "standin_window.h"
#include "utf8_args.h"
#include "win_console.h"

#include <windows.h>

#include <objbase.h>

#include <cstdio>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    win32host::attachConsoleIfAny();
    win32host::ComApartment com;

    APTTYPE apartment{};
    APTTYPEQUALIFIER qualifier{};
    const bool sta = SUCCEEDED(::CoGetApartmentType(&apartment, &qualifier)) && (apartment == APTTYPE_MAINSTA || apartment == APTTYPE_STA);
    std::printf("apartment %s\n", sta ? "single-threaded" : "other");

    const std::vector<std::string> args = win32host::argumentsFromCommandLine(::GetCommandLineW());
    std::printf("arguments %zu\n", args.size());
    for (const std::string &arg : args)
        std::printf("argument [%s]\n", arg.c_str());
    std::fflush(stdout);

    win32host::StandinWindow window;
    const int code = win32host::runMainWindow(window);
    com.release();
    return code;
}
