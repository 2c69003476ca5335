#include "framework/RunFilter.h"
#include "framework/SpawnArgumentsPosix.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

struct TPipe {
    int Read = -1;
    int Write = -1;

    bool Open()
    {
        int ends[2];
        if (::pipe2(ends, O_CLOEXEC) != 0)
            return false;
        Read = ends[0];
        Write = ends[1];
        return true;
    }
};

void CloseEnd(int& fd)
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

// Reads what is there; false once the other end closed.
bool Drain(int fd, Text& into)
{
    char buffer[16384];
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n > 0) {
        into.append(buffer, static_cast<size_t>(n));
        return true;
    }
    return n < 0 && (errno == EINTR || errno == EAGAIN);
}

// A write to a program that has gone must fail with EPIPE, not end us:
// SIGPIPE is held back for the call and a pending one taken away.
ssize_t WriteHeld(int fd, const char* data, size_t size)
{
    sigset_t pipeSignal;
    sigset_t old;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    ::pthread_sigmask(SIG_BLOCK, &pipeSignal, &old);
    const ssize_t n = ::write(fd, data, size);
    const int error = errno;
    if (n < 0 && error == EPIPE) {
        const timespec none {};
        while (::sigtimedwait(&pipeSignal, nullptr, &none) < 0 && errno == EINTR) { }
    }
    ::pthread_sigmask(SIG_SETMASK, &old, nullptr);
    errno = error;
    return n;
}

} // namespace

TFilterRun RunFilter(const std::vector<Text>& argv, const Text& input)
{
    TFilterRun run;
    TPipe in;
    TPipe out;
    TPipe err;
    if (argv.empty() || !in.Open() || !out.Open() || !err.Open()) {
        run.StartError = argv.empty() ? EINVAL : errno;
        for (int* fd : { &in.Read, &in.Write, &out.Read, &out.Write, &err.Read, &err.Write })
            CloseEnd(*fd);
        return run;
    }
    std::vector<char*> args = SpawnArguments(argv);
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_adddup2(&actions, in.Read, 0);
    ::posix_spawn_file_actions_adddup2(&actions, out.Write, 1);
    ::posix_spawn_file_actions_adddup2(&actions, err.Write, 2);
    pid_t pid = -1;
    run.StartError = ::posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    ::posix_spawn_file_actions_destroy(&actions);
    CloseEnd(in.Read);
    CloseEnd(out.Write);
    CloseEnd(err.Write);
    if (run.StartError != 0) {
        CloseEnd(in.Write);
        CloseEnd(out.Read);
        CloseEnd(err.Read);
        return run;
    }
    // Written as the program reads, while its output is read: a large body
    // would otherwise fill both pipes and stall the two of us.
    ::fcntl(in.Write, F_SETFL, O_NONBLOCK);
    size_t sent = 0;
    if (input.empty())
        CloseEnd(in.Write);
    while (out.Read >= 0 || err.Read >= 0) {
        pollfd fds[3]
            = { { out.Read, POLLIN, 0 }, { err.Read, POLLIN, 0 }, { in.Write, POLLOUT, 0 } };
        if (::poll(fds, 3, -1) < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        if (fds[0].revents != 0 && !Drain(out.Read, run.Output))
            CloseEnd(out.Read);
        if (fds[1].revents != 0 && !Drain(err.Read, run.Errors))
            CloseEnd(err.Read);
        if (fds[2].revents & (POLLERR | POLLHUP))
            CloseEnd(in.Write);
        else if (fds[2].revents & POLLOUT) {
            const ssize_t n = WriteHeld(in.Write, input.data() + sent, input.size() - sent);
            if (n > 0)
                sent += static_cast<size_t>(n);
            if ((n < 0 && errno != EAGAIN && errno != EINTR) || sent == input.size())
                CloseEnd(in.Write);
        }
    }
    CloseEnd(in.Write);
    CloseEnd(out.Read);
    CloseEnd(err.Read);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) { }
    run.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}
