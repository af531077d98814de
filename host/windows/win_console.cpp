#include "win_console.h"

#include <windows.h>

#include <cstdio>
#include <io.h>
#include <ios>

namespace win32host {

namespace {

// Points `stream` at the new console; when that fails the descriptor of
// standard output is copied onto the stream's own descriptor instead.
void reopenOnConsole(FILE *stream, int descriptor)
{
    FILE *reopened = nullptr;
    if (::freopen_s(&reopened, "CONOUT$", "w", stream) != 0)
        ::_dup2(::_fileno(stdout), descriptor);
}

} // namespace

void attachConsoleIfAny(void (*resyncStreams)())
{
    if (::AttachConsole(ATTACH_PARENT_PROCESS) || !::IsDebuggerPresent())
        return;
    if (!::AllocConsole())
        return;
    reopenOnConsole(stdout, 1);
    reopenOnConsole(stderr, 2);
    std::ios::sync_with_stdio();
    if (resyncStreams != nullptr)
        resyncStreams();
}

} // namespace win32host
