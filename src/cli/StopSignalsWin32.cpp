#include "cli/StopSignals.h"

#include "framework/TemporaryCleanup.h"
#include "framework/WakeUp.h"

#include <atomic>

#include <windows.h>

namespace {

std::atomic<bool> Stop { false };

// Made by the first TStopSignals, before any console event can come, and never
// closed: a signal during the program's exit still finds it.
TWakeUp& WakeUp()
{
    static TWakeUp& wakeUp = *new TWakeUp;
    return wakeUp;
}

// Runs on a thread of its own that the system starts for the event.
BOOL WINAPI OnConsoleEvent(DWORD event)
{
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT)
        return FALSE;
    // The second one goes on to the default handler, which ends the process,
    // as a second SIGINT kills, once a whole-file write's temporary is gone.
    if (!Stop.exchange(true)) {
        RequestStop(); // wakes a loop that waits on the stop handle
        return TRUE;
    }
    RemoveHeldTemporaries();
    return FALSE;
}

} // namespace

TStopSignals::TStopSignals()
{
    Stop = false;
    WakeUp().Drain();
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
    return WakeUp().Handle();
}

void RequestStop()
{
    Stop = true;
    WakeUp().Wake();
}

void IgnoreBrokenPipes() { }
