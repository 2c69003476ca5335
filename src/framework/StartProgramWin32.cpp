#include "framework/StartProgram.h"

#include "framework/WideTextWin32.h"

#include <cerrno>
#include <windows.h>

#include <shellapi.h>

// No program is started by name on Windows but the browser: CreateProcessW
// takes one command line, which a name or argument could break apart.
int StartProgram(const std::vector<Text>&)
{
    return ENOSYS;
}

const char* const BrowserOpener = "the browser";

int OpenInBrowser(const Text& url)
{
    // The address goes to the shell as a document, never as a command line.
    const auto result = reinterpret_cast<INT_PTR>(
        ::ShellExecuteW(nullptr, L"open", Widen(url).c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    if (result > 32)
        return 0;
    SetErrnoFromLastError();
    return errno != 0 ? errno : ENOENT;
}
