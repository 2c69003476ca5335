/*
 * Keeps a pseudo-terminal open in another process, by forking a child that takes the slave side as
 * its standard input and becomes "sleep".
 */
#include "support/THoldingProcess.h"
#include "support/WaitUntil.h"

#include <array>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <pty.h>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

THoldingProcess::THoldingProcess()
{
    int slave = -1;
    std::array<char, 128> name {};
    if (::openpty(&FMaster, &slave, nullptr, nullptr, nullptr) != 0)
        throw std::runtime_error("no pseudo-terminal");
    ::fcntl(FMaster, F_SETFD, FD_CLOEXEC);
    ::ttyname_r(slave, name.data(), name.size());
    FDevice = name.data();
    FPid = ::fork();
    // The child ends by itself after 60 seconds, so the device is held no longer than that.
    if (FPid == 0) {
        ::dup2(slave, STDIN_FILENO);
        ::execlp("sleep", "sleep", "60", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(slave);
    if (FPid < 0)
        throw std::runtime_error("cannot fork");
}

THoldingProcess::~THoldingProcess()
{
    // kill with 0 or -1 would signal whole groups of processes. The waitpid then reaps the child.
    if (FPid > 0) {
        ::kill(FPid, SIGKILL);
        ::waitpid(FPid, nullptr, 0);
    }
    ::close(FMaster);
}

bool THoldingProcess::WaitRunning(std::chrono::milliseconds timeout) const
{
    const Text comm = "/proc/" + std::to_string(FPid) + "/comm";
    return WaitUntil(
        [&] {
            std::ifstream in(comm);
            Text program;
            std::getline(in, program);
            // Until exec succeeds, comm still shows the name taken over from the parent.
            return program == "sleep";
        },
        timeout);
}
