#include "console.h"

#ifdef _WIN32
#include <cstdio>
#include <io.h>
#include <ios>
#include <windows.h>
#endif

namespace host {

void attachConsoleIfAny()
{
#ifdef _WIN32
    if (!::AttachConsole(ATTACH_PARENT_PROCESS) && ::IsDebuggerPresent()) {
        if (::AllocConsole()) {
            FILE *unused = nullptr;
            if (freopen_s(&unused, "CONOUT$", "w", stdout))
                _dup2(_fileno(stdout), 1);
            if (freopen_s(&unused, "CONOUT$", "w", stderr))
                _dup2(_fileno(stdout), 2);
            std::ios::sync_with_stdio();
        }
    }
#endif
}

} // namespace host
