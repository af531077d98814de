// Tests of the Win32 half of the host, run under Wine by scripts/windows.sh:
//
//   test_win32_host.exe --host <kalvora_desktop.exe> --light-theme <n> --args <arguments...>
//
// --light-theme is the "AppsUseLightTheme" value the script wrote into the
// registry; --args are arguments in several scripts given on the Unix
// command line, which must arrive as the UTF-8 of expectedArguments().
#include "host_entry.h"
#include "host_window.h"
#include "monitor_dpi.h"
#include "title_bar_theme.h"
#include "utf8_args.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

using win32host::HostWindow;
using win32host::TitleBar;

namespace {

int g_failures = 0;
const char *g_case = "";

void check(bool ok, const char *what, int line)
{
    if (ok)
        return;
    ++g_failures;
    std::printf("FAIL [%s] line %d: %s\n", g_case, line, what);
}
#define CHECK(condition) check((condition), #condition, __LINE__)

void checkEqual(const std::string &actual, const std::string &expected, const char *what, int line)
{
    if (actual == expected)
        return;
    ++g_failures;
    std::printf("FAIL [%s] line %d: %s\n  actual   [%s]\n  expected [%s]\n", g_case, line, what, actual.c_str(),
                expected.c_str());
}
#define CHECK_EQ(actual, expected) checkEqual((actual), (expected), #actual, __LINE__)

std::string u8(const char8_t *text)
{
    return std::string(reinterpret_cast<const char *>(text));
}

std::string joined(const std::vector<std::string> &parts)
{
    std::string out;
    for (const std::string &part : parts)
        out += "[" + part + "]";
    return out;
}

// ---------------------------------------------------------------- arguments

// What scripts/windows.sh passes after --args.
std::vector<std::string> expectedArguments()
{
    return {u8(u8"नमस्ते"), u8(u8"😀🌸 परिवार"), u8(u8"தமிழ்"), ""};
}

void testArgumentTable()
{
    struct Row {
        const char *name;
        std::wstring commandLine;
        std::vector<std::string> expected;
    };
    const std::wstring high(1, wchar_t(0xD83D));
    const std::wstring low(1, wchar_t(0xDE00));
    const std::vector<Row> rows = {
        {"program only", L"kalvora_desktop.exe", {}},
        {"plain words", L"kalvora_desktop.exe one two", {"one", "two"}},
        {"quoted program path and spaces",
         L"\"C:\\Program Files\\ORVELA\\kalvora_desktop.exe\" \"two words\" \"\"",
         {"two words", ""}},
        {"backslashes before a quote", L"k.exe a\\\\\\\"b c\\d", {"a\\\"b", "c\\d"}},
        {"devanagari", L"k.exe नमस्ते परिवार", {u8(u8"नमस्ते"), u8(u8"परिवार")}},
        {"emoji outside the basic plane", L"k.exe \"😀 🌸\" 👨‍👩‍👧", {u8(u8"😀 🌸"), u8(u8"👨‍👩‍👧")}},
        {"lone high surrogate empties only its argument", L"k.exe a" + high + L"z b", {"", "b"}},
        {"lone low surrogate at the end", L"k.exe ok x" + low, {"ok", ""}},
        {"surrogates in the wrong order", L"k.exe " + low + high, {""}},
        {"at most 32767 units are read", L"k.exe " + std::wstring(40000, L'x'), {std::string(32767, 'x')}},
    };
    for (const Row &row : rows) {
        g_case = row.name;
        CHECK_EQ(joined(win32host::argumentsFromCommandLine(row.commandLine.c_str())), joined(row.expected));
    }
    g_case = "no command line";
    CHECK(win32host::argumentsFromCommandLine(nullptr).empty());
    CHECK(win32host::utf8FromWide(nullptr).empty());
}

// The arguments Wine built from the Unix command line reach us as UTF-8.
void testProcessArguments()
{
    g_case = "process command line";
    const std::vector<std::string> all = win32host::argumentsFromCommandLine(::GetCommandLineW());
    std::vector<std::string> after;
    bool seen = false;
    for (const std::string &arg : all) {
        if (seen)
            after.push_back(arg);
        else if (arg == "--args")
            seen = true;
    }
    CHECK(seen);
    CHECK_EQ(joined(after), joined(expectedArguments()));
}

// --------------------------------------------------------------- title bar

struct AttributeCall {
    HWND window;
    DWORD attribute;
    BOOL value;
};
std::vector<AttributeCall> g_calls;
bool g_refuse20 = false;

HRESULT WINAPI recordAttribute(HWND window, DWORD attribute, LPCVOID value, DWORD size)
{
    BOOL flag = -1;
    if (size == sizeof(BOOL))
        std::memcpy(&flag, value, sizeof flag);
    g_calls.push_back({window, attribute, flag});
    return (g_refuse20 && attribute == 20) ? E_INVALIDARG : S_OK;
}

constexpr wchar_t kPersonalize[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";

void setLightTheme(const DWORD *value)
{
    if (value == nullptr) {
        ::RegDeleteKeyValueW(HKEY_CURRENT_USER, kPersonalize, L"AppsUseLightTheme");
        return;
    }
    ::RegSetKeyValueW(HKEY_CURRENT_USER, kPersonalize, L"AppsUseLightTheme", REG_DWORD, value, sizeof *value);
}

void setLightThemeText(const wchar_t *text)
{
    ::RegSetKeyValueW(HKEY_CURRENT_USER, kPersonalize, L"AppsUseLightTheme", REG_SZ, text,
                      static_cast<DWORD>((std::wcslen(text) + 1) * sizeof(wchar_t)));
}

void testRegistryValueFromScript(long expected)
{
    g_case = "value written by reg add";
    const auto value = win32host::readAppsUseLightTheme();
    CHECK(value.has_value());
    CHECK(value && static_cast<long>(*value) == expected);
}

void testTitleBarTable()
{
    struct Row {
        const char *name;
        std::function<void()> set;
        TitleBar expected;
        bool refuse20;
        std::vector<DWORD> attributes; // asked, in order
    };
    static const DWORD zero = 0, one = 1, two = 2;
    const std::vector<Row> rows = {
        {"dark apps", [] { setLightTheme(&zero); }, TitleBar::Dark, false, {20}},
        {"light apps", [] { setLightTheme(&one); }, TitleBar::Light, false, {20}},
        {"any other number is light", [] { setLightTheme(&two); }, TitleBar::Light, false, {20}},
        {"older Windows 10 refuses 20", [] { setLightTheme(&zero); }, TitleBar::Dark, true, {20, 19}},
        {"no value leaves the title bar alone", [] { setLightTheme(nullptr); }, TitleBar::Unchanged, false, {}},
        {"a text value is not read", [] { setLightThemeText(L"0"); }, TitleBar::Unchanged, false, {}},
    };
    HWND window = ::CreateWindowExW(0, L"STATIC", L"", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr,
                                    nullptr, nullptr);
    for (const Row &row : rows) {
        g_case = row.name;
        row.set();
        g_calls.clear();
        g_refuse20 = row.refuse20;
        CHECK(win32host::applyTitleBarTheme(window) == row.expected);
        CHECK(g_calls.size() == row.attributes.size());
        for (std::size_t i = 0; i < g_calls.size() && i < row.attributes.size(); ++i) {
            CHECK(g_calls[i].attribute == row.attributes[i]);
            CHECK(g_calls[i].window == window);
            CHECK(g_calls[i].value == (row.expected == TitleBar::Dark ? TRUE : FALSE));
        }
    }
    g_refuse20 = false;
    ::DestroyWindow(window);
}

// ------------------------------------------------------------------ window

// A host window at a chosen DPI, with a record of its steps.
class ProbeWindow : public HostWindow
{
public:
    explicit ProbeWindow(unsigned dpi = 96, bool createOk = true) : m_dpi(dpi), m_createOk(createOk) {}
    ~ProbeWindow() override { destroy(); }
    int destroyed = 0;

protected:
    bool onCreate() override { return HostWindow::onCreate() && m_createOk; }
    void onDestroy() override
    {
        ++destroyed;
        HostWindow::onDestroy();
    }
    unsigned dpiNear(POINT) const override { return m_dpi; }
    // Wine's display without X is 1024 x 768, and would keep a resized
    // window within it; here the host's handling is under test.
    LRESULT messageHandler(HWND window, UINT message, WPARAM wparam, LPARAM lparam) override
    {
        if (message == WM_GETMINMAXINFO) {
            auto *limits = reinterpret_cast<MINMAXINFO *>(lparam);
            limits->ptMaxTrackSize = POINT{4000, 4000};
            return 0;
        }
        return HostWindow::messageHandler(window, message, wparam, lparam);
    }

private:
    unsigned m_dpi;
    bool m_createOk;
};

RECT outer(HWND window)
{
    RECT r{};
    ::GetWindowRect(window, &r);
    return r;
}

bool classRegistered()
{
    WNDCLASSEXW info{};
    info.cbSize = sizeof info;
    return ::GetClassInfoExW(::GetModuleHandleW(nullptr), HostWindow::className(), &info) != 0;
}

bool quitPosted(WPARAM *code)
{
    MSG message{};
    bool found = false;
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            found = true;
            *code = message.wParam;
        }
    }
    return found;
}

void testWindowClass()
{
    g_case = "window class";
    ProbeWindow window;
    CHECK(window.create(L"ORVELA Family Kalvora", {10, 10}, {1280, 720}));
    WNDCLASSEXW info{};
    info.cbSize = sizeof info;
    CHECK(::GetClassInfoExW(::GetModuleHandleW(nullptr), HostWindow::className(), &info));
    CHECK(info.hIcon != nullptr);
    CHECK(::LoadIconW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(win32host::kAppIconId)) != nullptr);
    CHECK(info.hbrBackground == nullptr);
    CHECK(info.lpszMenuName == nullptr);
    CHECK((info.style & (CS_HREDRAW | CS_VREDRAW)) == (CS_HREDRAW | CS_VREDRAW));
    CHECK(info.hCursor == ::LoadCursorW(nullptr, IDC_ARROW));
    HWND handle = window.handle();
    CHECK(handle != nullptr);
    CHECK(!::IsWindowVisible(handle));
    CHECK((::GetWindowLongW(handle, GWL_STYLE) & WS_OVERLAPPEDWINDOW) == WS_OVERLAPPEDWINDOW);
    CHECK(::GetWindowLongPtrW(handle, GWLP_USERDATA) == reinterpret_cast<LONG_PTR>(&window));
    wchar_t title[64] = {};
    ::GetWindowTextW(handle, title, 64);
    CHECK(std::wstring(title) == L"ORVELA Family Kalvora");
    window.show();
    CHECK(::IsWindowVisible(handle));
}

void testWindowPlacementByDpi()
{
    struct Row {
        const char *name;
        unsigned dpi;
        int origin;
        int width;
        int height;
    };
    const Row rows[] = {
        {"100 %", 96, 10, 1280, 720},
        {"125 %", 120, 12, 1600, 900},
        {"150 %", 144, 15, 1920, 1080},
        {"175 % cuts to whole pixels", 168, 17, 2240, 1260},
    };
    for (const Row &row : rows) {
        g_case = row.name;
        CHECK(win32host::physicalPixels(10, row.dpi) == row.origin);
        CHECK(win32host::physicalPixels(1280, row.dpi) == row.width);
        CHECK(win32host::physicalPixels(720, row.dpi) == row.height);
        ProbeWindow window(row.dpi);
        CHECK(window.create(win32host::kMainWindowTitle, win32host::kMainWindowOrigin, win32host::kMainWindowSize));
        const RECT r = outer(window.handle());
        // The system keeps a new window within its largest tracking size
        // (the screen and its frame; Wine without X has a 1024 x 768 screen).
        const int width = std::min(row.width, ::GetSystemMetrics(SM_CXMAXTRACK));
        const int height = std::min(row.height, ::GetSystemMetrics(SM_CYMAXTRACK));
        CHECK(r.left == row.origin && r.top == row.origin);
        CHECK(r.right - r.left == width && r.bottom - r.top == height);
    }
}

void testDpiChangeAndChildContent()
{
    g_case = "child content fills the client area";
    ProbeWindow window(144);
    CHECK(window.create(L"t", {10, 10}, {1280, 720}));
    HWND child = ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, window.handle(), nullptr,
                                   nullptr, nullptr);
    window.setChildContent(child);
    CHECK(::GetParent(child) == window.handle());
    CHECK(window.childContent() == child);
    RECT client{};
    ::GetClientRect(window.handle(), &client);
    RECT inner{};
    ::GetClientRect(child, &inner);
    CHECK(inner.right == client.right && inner.bottom == client.bottom);
    CHECK(client.right > 10 && client.bottom > 10);

    g_case = "dpi change follows the suggested rectangle";
    RECT suggested{200, 100, 200 + 1280, 100 + 720};
    ::SendMessageW(window.handle(), WM_DPICHANGED, MAKEWPARAM(96, 96), reinterpret_cast<LPARAM>(&suggested));
    const RECT r = outer(window.handle());
    CHECK(r.left == 200 && r.top == 100 && r.right == 1480 && r.bottom == 820);

    g_case = "child content follows a resize";
    ::SetWindowPos(window.handle(), nullptr, 0, 0, 900, 500, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
    ::GetClientRect(window.handle(), &client);
    ::GetClientRect(child, &inner);
    CHECK(inner.right == client.right && inner.bottom == client.bottom);
    CHECK(client.right < 900);
}

void testThemeFollowsColourisationChange()
{
    g_case = "colourisation change applies the theme again";
    static const DWORD zero = 0, one = 1;
    setLightTheme(&one);
    g_calls.clear();
    ProbeWindow window;
    CHECK(window.create(L"t", {10, 10}, {1280, 720}));
    CHECK(g_calls.size() == 1 && g_calls.back().value == FALSE && g_calls.back().window == window.handle());
    setLightTheme(&zero);
    ::SendMessageW(window.handle(), WM_DWMCOLORIZATIONCOLORCHANGED, 0, 0);
    CHECK(g_calls.size() == 2 && g_calls.back().value == TRUE && g_calls.back().attribute == 20);
}

void testCloseAndClassLifetime()
{
    WPARAM code = 99;
    {
        g_case = "closing with quit-on-close ends the loop with 0";
        ProbeWindow first;
        ProbeWindow second;
        CHECK(first.create(L"t", {10, 10}, {300, 200}));
        CHECK(second.create(L"t", {10, 10}, {300, 200}));
        quitPosted(&code);
        first.setQuitOnClose(true);
        ::SendMessageW(first.handle(), WM_CLOSE, 0, 0);
        CHECK(first.handle() == nullptr);
        CHECK(first.destroyed >= 1);
        CHECK(quitPosted(&code) && code == 0);

        g_case = "closing without quit-on-close leaves the loop running";
        ::SendMessageW(second.handle(), WM_CLOSE, 0, 0);
        CHECK(second.handle() == nullptr);
        CHECK(!quitPosted(&code));

        g_case = "the class stays while window objects live";
        CHECK(classRegistered());
    }
    g_case = "the class goes with the last window object";
    CHECK(!classRegistered());
}

void testFailingContent()
{
    g_case = "content that cannot be made fails create and exits with 1";
    ProbeWindow window(96, false);
    CHECK(win32host::runMainWindow(window) == 1);
    CHECK(window.handle() == nullptr);
    WPARAM code = 0;
    CHECK(!quitPosted(&code));
}

// ------------------------------------------------------- the whole program

struct Run {
    DWORD exitCode = 1234;
    std::string output;
};

Run runHost(const std::wstring &host, const std::wstring &arguments, const wchar_t *flag)
{
    Run run;
    wchar_t dir[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, dir);
    const std::wstring outPath = std::wstring(dir) + L"kalvora_host_run.txt";
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE out = ::CreateFileW(outPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
    if (out == INVALID_HANDLE_VALUE)
        return run;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = out;
    startup.hStdError = out;
    startup.hStdInput = ::GetStdHandle(STD_INPUT_HANDLE);
    PROCESS_INFORMATION process{};
    std::wstring commandLine = L"\"" + host + L"\" " + arguments;
    ::SetEnvironmentVariableW(flag, L"1");
    const BOOL started = ::CreateProcessW(host.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                          nullptr, &startup, &process);
    ::SetEnvironmentVariableW(flag, nullptr);
    ::CloseHandle(out);
    if (!started)
        return run;
    if (::WaitForSingleObject(process.hProcess, 30000) != WAIT_OBJECT_0)
        ::TerminateProcess(process.hProcess, 4321);
    ::GetExitCodeProcess(process.hProcess, &run.exitCode);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    HANDLE in = ::CreateFileW(outPath.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    char buffer[4096];
    DWORD got = 0;
    while (in != INVALID_HANDLE_VALUE && ::ReadFile(in, buffer, sizeof buffer, &got, nullptr) && got > 0)
        run.output.append(buffer, got);
    if (in != INVALID_HANDLE_VALUE)
        ::CloseHandle(in);
    ::DeleteFileW(outPath.c_str());
    // Text mode may have written CR LF.
    std::string clean;
    for (char c : run.output)
        if (c != '\r')
            clean += c;
    run.output = clean;
    return run;
}

void testWholeProgram(const std::wstring &host)
{
    const std::wstring high(1, wchar_t(0xD83D));
    const std::wstring arguments = L"नमस्ते \"😀 परिवार\" broken" + high + L" \"\"";

    g_case = "shown after the first frame, closed with exit code 0";
    const Run shown = runHost(host, arguments, L"KALVORA_CLOSE_AFTER_FIRST_FRAME");
    CHECK(shown.exitCode == 0);
    CHECK(shown.output.find("apartment single-threaded\n") != std::string::npos);
    const std::string expectedArgs = u8(u8"arguments 4\nargument [नमस्ते]\nargument [😀 परिवार]\n"
                                        u8"argument []\nargument []\n");
    CHECK(shown.output.find(expectedArgs) != std::string::npos);
    const unsigned dpi = win32host::monitorDpiNear(POINT{10, 10});
    const int at = win32host::physicalPixels(10, dpi);
    char placed[128];
    const int width = std::min(win32host::physicalPixels(1280, dpi), ::GetSystemMetrics(SM_CXMAXTRACK));
    const int height = std::min(win32host::physicalPixels(720, dpi), ::GetSystemMetrics(SM_CYMAXTRACK));
    std::snprintf(placed, sizeof placed, "shown at %d,%d size %dx%d visible 1 view ", at, at, width, height);
    CHECK(shown.output.find(placed) != std::string::npos);
    const auto viewAt = shown.output.find(" view ");
    const auto clientAt = shown.output.find(" client ");
    CHECK(viewAt != std::string::npos && clientAt != std::string::npos
          && shown.output.substr(viewAt + 6, clientAt - viewAt - 6)
                 == shown.output.substr(clientAt + 8, shown.output.find('\n', clientAt) - clientAt - 8));
    if (g_failures)
        std::printf("  output:\n%s\n", shown.output.c_str());

    g_case = "no view: exit code 1 and nothing shown";
    const Run failed = runHost(host, L"x", L"KALVORA_STANDIN_NO_VIEW");
    CHECK(failed.exitCode == 1);
    CHECK(failed.output.find("shown") == std::string::npos);
}

std::wstring wide(const std::string &utf8)
{
    const int n = ::MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, nullptr, 0);
    std::wstring out(n > 0 ? n - 1 : 0, L'\0');
    if (n > 1)
        ::MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, out.data(), n);
    return out;
}

} // namespace

int main()
{
    const std::vector<std::string> all = win32host::argumentsFromCommandLine(::GetCommandLineW());
    std::string host;
    long lightTheme = -1;
    for (std::size_t i = 0; i + 1 < all.size() && all[i] != "--args"; ++i) {
        if (all[i] == "--host")
            host = all[i + 1];
        else if (all[i] == "--light-theme")
            lightTheme = std::strtol(all[i + 1].c_str(), nullptr, 10);
    }

    testArgumentTable();
    testProcessArguments();
    testRegistryValueFromScript(lightTheme);

    const auto saved = win32host::readAppsUseLightTheme();
    win32host::setWindowAttributeFunction(&recordAttribute);
    testTitleBarTable();
    testWindowClass();
    testWindowPlacementByDpi();
    testDpiChangeAndChildContent();
    testThemeFollowsColourisationChange();
    testCloseAndClassLifetime();
    testFailingContent();
    win32host::setWindowAttributeFunction(nullptr);
    if (saved) {
        const DWORD value = *saved;
        setLightTheme(&value);
    }

    if (!host.empty())
        testWholeProgram(wide(host));
    else
        std::printf("FAIL: no --host given\n"), ++g_failures;

    std::printf("%s: %d failure(s)\n", g_failures == 0 ? "PASS" : "FAIL", g_failures);
    std::fflush(stdout);
    return g_failures == 0 ? 0 : 1;
}
