#include "cli/StopSignals.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <initializer_list>
#include <unistd.h>

namespace {

volatile std::sig_atomic_t Stop = 0;
int Pipe[2] = { -1, -1 };

void OnStopSignal(int)
{
    const int saved = errno;
    Stop = 1;
    const char byte = 1;
    // A full pipe holds a wake-up already, so a failed write loses nothing.
    [[maybe_unused]] const ssize_t written = ::write(Pipe[1], &byte, 1);
    errno = saved;
}

} // namespace

void InstallStopSignals()
{
    if (Pipe[0] < 0 && ::pipe2(Pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        Pipe[0] = Pipe[1] = -1;
    struct sigaction action { };
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = static_cast<int>(SA_RESETHAND); // the high bit: a flag, not a number
    for (const int signal : { SIGINT, SIGTERM, SIGHUP })
        ::sigaction(signal, &action, nullptr);
}

bool StopRequested()
{
    return Stop != 0;
}

int StopSignalHandle()
{
    return Pipe[0];
}
