#include "cli/ProcessMain.h"

#include "cli/TConsole.h"
#include "cli/TavoMain.h"
#include "framework/WideTextWin32.h"

#include <cstdlib>
#include <iostream>
#include <vector>
#include <windows.h>

// The C runtime's wide command line, split by its own rules; argv holds the
// same in the ANSI code page, which loses every name outside it.
struct TStartupInfo {
    int NewMode;
};
// NOLINTNEXTLINE(bugprone-reserved-identifier): the runtime's own name.
extern "C" int __wgetmainargs(int*, wchar_t***, wchar_t***, int, TStartupInfo*);

namespace {

UINT OutputCodePageBefore = 0;

void RestoreOutputCodePage()
{
    ::SetConsoleOutputCP(OutputCodePageBefore);
}

// Whether handle is a console that can draw a line in place: one that takes
// the escape sequences the progress line uses (Windows 10 on). A pipe or
// file, or an older console, gets plain lines.
bool DrawingConsole(DWORD which)
{
    const HANDLE handle = ::GetStdHandle(which);
    DWORD mode = 0;
    if (handle == INVALID_HANDLE_VALUE || !::GetConsoleMode(handle, &mode))
        return false;
    return ::SetConsoleMode(handle, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0;
}

} // namespace

int RunTavoProcess(int argc, char** argv)
{
    std::vector<Text> arguments;
    int wideCount = 0;
    wchar_t** wide = nullptr;
    wchar_t** environment = nullptr;
    TStartupInfo startup { 0 };
    if (__wgetmainargs(&wideCount, &wide, &environment, 0, &startup) == 0 && wide) {
        for (int i = 0; i < wideCount; ++i)
            arguments.push_back(Narrow(wide[i]));
    } else {
        arguments.assign(argv, argv + argc);
    }
    std::vector<const char*> pointers;
    pointers.reserve(arguments.size() + 1);
    for (const Text& argument : arguments)
        pointers.push_back(argument.c_str());
    pointers.push_back(nullptr);

    // Our texts are UTF-8; the console shows them as such only when told,
    // and goes back to what it showed before when tavo ends.
    OutputCodePageBefore = ::GetConsoleOutputCP();
    if (OutputCodePageBefore != 0 && ::SetConsoleOutputCP(CP_UTF8))
        std::atexit(RestoreOutputCodePage);

    TConsole console(std::cout, std::cerr, DrawingConsole(STD_ERROR_HANDLE));
    return TavoMain(static_cast<int>(arguments.size()), pointers.data(), console);
}
