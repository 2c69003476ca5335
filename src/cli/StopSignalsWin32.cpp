#include "cli/StopSignals.h"

#include "framework/TemporaryCleanup.h"

#include <atomic>
#include <windows.h>

namespace {

std::atomic<bool> Stop { false };

// Runs on a thread of its own that the system starts for the event.
BOOL WINAPI OnConsoleEvent(DWORD event)
{
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT)
        return FALSE;
    // The second one goes on to the default handler, which ends the process,
    // as a second SIGINT kills, once a whole-file write's temporary is gone.
    if (!Stop.exchange(true))
        return TRUE;
    RemoveHeldTemporaries();
    return FALSE;
}

} // namespace

TStopSignals::TStopSignals()
{
    Stop = false;
    ::SetConsoleCtrlHandler(OnConsoleEvent, TRUE);
}

TStopSignals::~TStopSignals()
{
    ::SetConsoleCtrlHandler(OnConsoleEvent, FALSE);
}

bool StopRequested()
{
    return Stop.load();
}

int StopSignalHandle()
{
    return -1;
}

void RequestStop()
{
    Stop = true;
}
