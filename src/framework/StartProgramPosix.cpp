#include "framework/SpawnArgumentsPosix.h"
#include "framework/StartProgram.h"

#include <cerrno>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

int StartProgram(const std::vector<Text>& argv)
{
    if (argv.empty())
        return EINVAL;
    std::vector<char*> args = SpawnArguments(argv);

    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    ::posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int error = ::posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    ::posix_spawn_file_actions_destroy(&actions);
    if (error != 0)
        return error;
    // Reaped aside, so that a program that outlives nothing is no zombie and
    // one that runs long (a browser) holds nothing up.
    std::thread([pid] {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) { }
    }).detach();
    return 0;
}

const char* const BrowserOpener = "xdg-open";

int OpenInBrowser(const Text& url)
{
    return StartProgram({ BrowserOpener, url });
}
