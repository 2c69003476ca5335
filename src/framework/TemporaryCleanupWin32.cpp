#include "framework/TemporaryCleanup.h"

#include "framework/WideTextWin32.h"

#include <windows.h>

namespace {

// Runs on a thread the system starts for the event; returning FALSE passes
// the event on, so the program still ends (or stops) as it would.
BOOL WINAPI OnConsoleEvent(DWORD event)
{
    if (event == CTRL_CLOSE_EVENT || event == CTRL_LOGOFF_EVENT || event == CTRL_SHUTDOWN_EVENT)
        RemoveHeldTemporaries();
    return FALSE;
}

} // namespace

void RemoveHeldTemporaries() noexcept
{
    ForEachHeldTemporary([](const char* path) {
        try {
            ::DeleteFileW(SystemPath(path).c_str());
        } catch (...) {
            // Out of memory for the wide name: the temporary stays.
        }
    });
}

TTemporaryCleanup::TTemporaryCleanup()
{
    ::SetConsoleCtrlHandler(OnConsoleEvent, TRUE);
}

TTemporaryCleanup::~TTemporaryCleanup()
{
    ::SetConsoleCtrlHandler(OnConsoleEvent, FALSE);
}
