#include "cli/StopSignals.h"

#include <atomic>
#include <windows.h>

namespace {

std::atomic<bool> Stop { false };

// Runs on a thread of its own that the system starts for the event.
BOOL WINAPI OnConsoleEvent(DWORD event)
{
    switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
        // The second one goes on to the default handler, which ends the
        // process, as a second SIGINT kills.
        return Stop.exchange(true) ? FALSE : TRUE;
    default:
        return FALSE;
    }
}

} // namespace

void InstallStopSignals()
{
    static const bool installed = ::SetConsoleCtrlHandler(OnConsoleEvent, TRUE) != 0;
    (void)installed;
}

bool StopRequested()
{
    return Stop.load();
}

int StopSignalHandle()
{
    return -1;
}
