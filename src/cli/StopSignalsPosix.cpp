#include "cli/StopSignals.h"

#include "framework/TemporaryCleanup.h"
#include "framework/WakeUp.h"

#include <array>
#include <csignal>

namespace {

constexpr std::array<int, 3> StopSignals { SIGINT, SIGTERM, SIGHUP };

volatile std::sig_atomic_t Stop = 0;
std::array<struct sigaction, StopSignals.size()> Previous {};

void OnStopSignal(int signal)
{
    if (Stop) {
        // The second one ends the program, and a whole-file write with it.
        RemoveHeldTemporaries();
        ::signal(signal, SIG_DFL);
        ::raise(signal);
        return;
    }
    RequestStop();
}

// Made by the first TStopSignals, before a handler can come, and never
// closed: a signal during the program's exit still finds it.
TWakeUp& WakeUp()
{
    static TWakeUp& wakeUp = *new TWakeUp;
    return wakeUp;
}

} // namespace

TStopSignals::TStopSignals()
{
    Stop = 0;
    WakeUp().Drain();
    struct sigaction action { };
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    // No reset on entry: the second signal must come here to remove a
    // whole-file write's temporary before it ends the program.
    action.sa_flags = 0;
    for (size_t i = 0; i < StopSignals.size(); ++i)
        ::sigaction(StopSignals[i], &action, &Previous[i]);
}

TStopSignals::~TStopSignals()
{
    for (size_t i = 0; i < StopSignals.size(); ++i)
        ::sigaction(StopSignals[i], &Previous[i], nullptr);
}

bool StopRequested()
{
    return Stop != 0;
}

int StopSignalHandle()
{
    return WakeUp().Handle();
}

void RequestStop()
{
    Stop = 1;
    WakeUp().Wake();
}

void IgnoreBrokenPipes()
{
    std::signal(SIGPIPE, SIG_IGN);
}
