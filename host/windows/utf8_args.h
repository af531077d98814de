#pragma once

#include <string>
#include <vector>

namespace win32host {

// One argument of the command line as UTF-8. At most 32767 UTF-16 units are
// read (the longest argument the system passes). Text that is not valid
// UTF-16, such as a lone surrogate, gives the empty text.
std::string utf8FromWide(const wchar_t *text);

// The arguments of a full command line after the program path, split the way
// the system splits them and each converted by utf8FromWide. Empty when the
// command line cannot be split.
std::vector<std::string> argumentsFromCommandLine(const wchar_t *commandLine);

} // namespace win32host
