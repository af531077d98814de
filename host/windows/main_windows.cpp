// kalvora_desktop on Windows: a GUI program with a wide-character entry.
// It gets a console only from the process that started it (or under a
// debugger), runs COM as a single-threaded apartment, hands the arguments
// after the program path to the application as UTF-8, and runs the Windows
// message loop until the main window is closed.
#include "host_entry.h"
#include "main.h"
#include "qt_host_window.h"
#include "utf8_args.h"
#include "win_console.h"

#include <QGuiApplication>

#include <windows.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    win32host::attachConsoleIfAny();
    win32host::ComApartment com;

    QByteArrayList args;
    for (const std::string &arg : win32host::argumentsFromCommandLine(::GetCommandLineW()))
        args.append(QByteArray::fromStdString(arg));

    kalvora::setAppIdentity();
    // Qt reads the process's command line itself; the application gets its
    // arguments from the host.
    int argc = 1;
    char program[] = "kalvora_desktop";
    char *argv[] = {program, nullptr};
    QGuiApplication app(argc, argv);
    QGuiApplication::setQuitOnLastWindowClosed(false);

    int code = 0;
    {
        QtHostWindow window(args);
        // Qt's own messages reach it through this loop as well: its event
        // dispatcher works through a window of the same thread.
        code = win32host::runMainWindow(window);
        com.release();
    }
    kalvora::exitNow(code);
}
