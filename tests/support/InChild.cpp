#include "support/InChild.h"

#include "support/Bytes.h"

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

bool GiveUpRoot()
{
    return ::geteuid() != 0
        || (::setresgid(65534, 65534, 65534) == 0 && ::setresuid(65534, 65534, 65534) == 0);
}

std::optional<Text> InChild(const std::function<Text()>& body)
{
    int out[2];
    if (::pipe(out) != 0)
        return std::nullopt;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(out[0]);
        const Text outcome = body();
        const ssize_t written = ::write(out[1], outcome.data(), outcome.size());
        ::_exit(written == static_cast<ssize_t>(outcome.size()) ? 0 : 1);
    }
    ::close(out[1]);
    const Text outcome = ReadAll(out[0]);
    ::close(out[0]);
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)
        || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return outcome;
}

Text WithFileSizeLimit(rlim_t limit, const std::function<Text()>& body)
{
    return InChild([&] {
        const rlimit small { limit, limit };
        ::setrlimit(RLIMIT_FSIZE, &small);
        std::signal(SIGXFSZ, SIG_IGN); // the write then fails instead of killing the child
        return body();
    }).value_or("child failed");
}

int EndingSignalInChild(const std::function<void()>& body)
{
    const pid_t child = ::fork();
    if (child == 0) {
        body();
        ::_exit(0);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child)
        return -1;
    return WIFSIGNALED(status) ? WTERMSIG(status) : 0;
}
