#include "utf8_args.h"

#include <windows.h>

#include <shellapi.h>

#include <cwchar>

namespace win32host {

namespace {
constexpr std::size_t kMaxArgumentLength = 32767;
} // namespace

std::string utf8FromWide(const wchar_t *text)
{
    if (text == nullptr)
        return {};
    const int length = static_cast<int>(::wcsnlen(text, kMaxArgumentLength));
    if (length == 0)
        return {};
    const int bytes = ::WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, length, nullptr, 0, nullptr, nullptr);
    if (bytes <= 0)
        return {};
    std::string out(static_cast<std::size_t>(bytes), '\0');
    if (::WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, length, out.data(), bytes, nullptr, nullptr)
        != bytes)
        return {};
    return out;
}

std::vector<std::string> argumentsFromCommandLine(const wchar_t *commandLine)
{
    std::vector<std::string> out;
    if (commandLine == nullptr)
        return out;
    int count = 0;
    wchar_t **parts = ::CommandLineToArgvW(commandLine, &count);
    if (parts == nullptr)
        return out;
    for (int i = 1; i < count; ++i)
        out.push_back(utf8FromWide(parts[i]));
    ::LocalFree(parts);
    return out;
}

} // namespace win32host
