#include "cli/StopSignals.h"

#include "framework/TemporaryCleanup.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr std::array<int, 3> StopSignals { SIGINT, SIGTERM, SIGHUP };

volatile std::sig_atomic_t Stop = 0;
int Pipe[2] = { -1, -1 };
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
    const int saved = errno;
    RequestStop();
    errno = saved;
}

void DrainPipe()
{
    char bytes[64];
    while (Pipe[0] >= 0 && ::read(Pipe[0], bytes, sizeof bytes) > 0) { }
}

} // namespace

TStopSignals::TStopSignals()
{
    if (Pipe[0] < 0 && ::pipe2(Pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        Pipe[0] = Pipe[1] = -1;
    Stop = 0;
    DrainPipe();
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
    return Pipe[0];
}

void RequestStop()
{
    Stop = 1;
    const char byte = 1;
    // A full pipe holds a wake-up already, so a failed write loses nothing.
    [[maybe_unused]] const ssize_t written = ::write(Pipe[1], &byte, 1);
}

void IgnoreBrokenPipes()
{
    std::signal(SIGPIPE, SIG_IGN);
}
