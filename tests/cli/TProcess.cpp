#include "TProcess.h"

#include "support/UserFolders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

using TClock = std::chrono::steady_clock;

// Starts argv with stdin from /dev/null and stdout (and stderr, when err is
// given) into pipes; stderr otherwise shared with the test.
pid_t Spawn(const std::vector<Text>& argv, int& out, int* err)
{
    int outPipe[2];
    int errPipe[2] = { -1, -1 };
    if (::pipe2(outPipe, O_CLOEXEC) != 0 || (err && ::pipe2(errPipe, O_CLOEXEC) != 0))
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, outPipe[1], STDOUT_FILENO);
    if (err)
        posix_spawn_file_actions_adddup2(&actions, errPipe[1], STDERR_FILENO);

    std::vector<char*> args;
    for (const Text& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    pid_t pid = -1;
    if (::posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&actions);

    ::close(outPipe[1]);
    out = outPipe[0];
    if (err) {
        ::close(errPipe[1]);
        *err = errPipe[0];
    }
    return pid;
}

int WaitStatus(pid_t pid, int options)
{
    int status = 0;
    pid_t done;
    do
        done = ::waitpid(pid, &status, options);
    while (done < 0 && errno == EINTR);
    if (done <= 0)
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

int Remaining(TClock::time_point deadline)
{
    const auto left
        = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - TClock::now()).count();
    return static_cast<int>(std::max<int64_t>(0, left));
}

} // namespace

TRunResult RunProgram(const std::vector<Text>& argv, std::chrono::milliseconds timeout)
{
    TRunResult result;
    int out = -1;
    int err = -1;
    const pid_t pid = Spawn(argv, out, &err);
    if (pid < 0) {
        ADD_FAILURE() << "cannot start " << argv[0];
        ::close(out);
        ::close(err);
        return result;
    }
    const auto deadline = TClock::now() + timeout;
    pollfd fds[2] = { { out, POLLIN, 0 }, { err, POLLIN, 0 } };
    Text* sinks[2] = { &result.Out, &result.Err };
    while (fds[0].fd >= 0 || fds[1].fd >= 0) {
        const int wait = Remaining(deadline);
        if (wait == 0 && !result.TimedOut) {
            result.TimedOut = true;
            ::kill(pid, SIGKILL);
            ADD_FAILURE() << argv[0] << " " << (argv.size() > 1 ? argv[1] : "")
                          << " did not end in time";
        }
        if (::poll(fds, 2, result.TimedOut ? 1000 : wait) < 0 && errno != EINTR)
            break;
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            char buffer[4096];
            const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                sinks[i]->append(buffer, static_cast<size_t>(n));
            } else {
                ::close(fds[i].fd);
                fds[i].fd = -1;
            }
        }
    }
    result.Status = WaitStatus(pid, 0);
    return result;
}

TRunResult RunTavo(const std::vector<Text>& args, std::chrono::milliseconds timeout)
{
    std::vector<Text> argv { TAVO_EXE };
    argv.insert(argv.end(), args.begin(), args.end());
    return RunProgram(argv, timeout);
}

TRunResult RunTavoElsewhere(const Text& userRoot, const std::vector<Text>& args)
{
    std::vector<Text> argv { "env" };
    for (const auto& [variable, path] : MakeUserFolders(userRoot))
        argv.push_back(variable + "=" + path);
    argv.push_back(TAVO_EXE);
    argv.insert(argv.end(), args.begin(), args.end());
    return RunProgram(argv);
}

TChildProcess::TChildProcess(const std::vector<Text>& argv)
{
    FPid = Spawn(argv, FOut, nullptr);
    if (FPid < 0)
        ADD_FAILURE() << "cannot start " << argv[0];
}

TChildProcess::~TChildProcess()
{
    if (FPid > 0) {
        ::kill(FPid, SIGKILL);
        WaitStatus(FPid, 0);
    }
    if (FOut >= 0)
        ::close(FOut);
}

Text TChildProcess::ReadLine(std::chrono::milliseconds timeout)
{
    const auto deadline = TClock::now() + timeout;
    for (;;) {
        const size_t end = FBuffer.find('\n');
        if (end != Text::npos) {
            const Text line = FBuffer.substr(0, end);
            FBuffer.erase(0, end + 1);
            return line;
        }
        pollfd fd { FOut, POLLIN, 0 };
        char buffer[1024];
        ssize_t n = 0;
        if (FOut < 0 || ::poll(&fd, 1, Remaining(deadline)) <= 0
            || (n = ::read(FOut, buffer, sizeof buffer)) <= 0) {
            ADD_FAILURE() << "no line from the child in time";
            return Text();
        }
        FBuffer.append(buffer, static_cast<size_t>(n));
    }
}

int TChildProcess::Stop(int signal, std::chrono::milliseconds timeout)
{
    if (FPid <= 0)
        return -1;
    ::kill(FPid, signal);
    const auto deadline = TClock::now() + timeout;
    do {
        const int status = WaitStatus(FPid, WNOHANG);
        if (status >= 0) {
            FPid = -1;
            return status;
        }
        ::usleep(10000);
    } while (TClock::now() < deadline);
    ADD_FAILURE() << "the child did not stop in time";
    return -1;
}

TTavoBoard::TTavoBoard(const std::vector<Text>& options)
    : FProcess([&] {
        std::vector<Text> argv { TAVO_EXE, "board" };
        argv.insert(argv.end(), options.begin(), options.end());
        return argv;
    }())
{
    FDevice = FProcess.ReadLine();
    if (std::find(options.begin(), options.end(), "--http") != options.end()) {
        FAddress = FProcess.ReadLine();
        // The root: the part up to the path's first "/" after "http://".
        FUrl = FAddress.substr(0, FAddress.find('/', 7) + 1);
    }
}

int PortOf(const Text& url)
{
    return std::stoi(url.substr(url.rfind(':') + 1));
}
