#pragma once

namespace win32host {

// Gives the program a console only when it has a reason to: it takes over the
// console of the process that started it (a command prompt, a terminal), and
// when there is none but a debugger is attached it opens a console of its own
// and points standard output and standard error at it. Started from the
// desktop, the program stays without a console.
//
// `resyncStreams`, when given, runs after the standard streams were reopened,
// for libraries that keep stream state of their own.
void attachConsoleIfAny(void (*resyncStreams)() = nullptr);

} // namespace win32host
