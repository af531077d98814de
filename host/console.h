#pragma once

namespace host {

// Gives the program a console when it was started from one (or under a
// debugger on Windows). Started from the desktop it stays without one. On
// Linux and macOS the standard streams are already the terminal's.
void attachConsoleIfAny();

} // namespace host
