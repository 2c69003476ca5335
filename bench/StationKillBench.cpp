// A station killed with SIGKILL while it loads board 5, then started again:
// every board gets a number of its own, none is given twice, and the log
// accounts for every number given (the one the kill cut short has its
// "taken" line). The stations are tavo itself; the boards are virtual ones
// on threads here. Argument: the boards' EEPROM bytes (default 8192).
#include "BenchBoard.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <spawn.h>
#include <sys/wait.h>
#include <vector>

extern char** environ; // NOLINT(readability-redundant-declaration)

namespace {

// tavo station with its state, its ports and its log below the tree.
pid_t StartStation(const TFixtureTree& tree, const Text& count)
{
    std::vector<Text> args { TAVO_PROGRAM, "station", tree.Path("site"), "--per-board",
        "/device.json=" + tree.Path("device.json.in"), "--numbers", "1", "--log",
        tree.Path("boards.jsonl") };
    if (!count.empty()) {
        args.emplace_back("--count");
        args.push_back(count);
    }
    std::vector<char*> argv;
    for (Text& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    Text system = "TAVO_SYSTEM_ROOT=" + tree.Path("system");
    Text state = "XDG_STATE_HOME=" + tree.Path("state");
    std::vector<char*> env { system.data(), state.data() };
    for (char** e = environ; *e; ++e)
        if (Text(*e).rfind("TAVO_SYSTEM_ROOT=", 0) != 0
            && Text(*e).rfind("XDG_STATE_HOME=", 0) != 0)
            env.push_back(*e);
    env.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    if (::posix_spawn(&pid, TAVO_PROGRAM, &actions, nullptr, argv.data(), env.data()) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// What the log says of each number: its results in order.
std::map<int, std::vector<Text>> NumbersLogged(const Text& log)
{
    std::map<int, std::vector<Text>> numbers;
    for (size_t at = 0, end; (end = log.find('\n', at)) != Text::npos; at = end + 1) {
        const Text line = log.substr(at, end - at);
        const size_t number = line.find("\"number\": ");
        const size_t result = line.find("\"result\": \"");
        if (number == Text::npos || result == Text::npos)
            continue;
        const size_t from = result + 11;
        numbers[std::atoi(line.c_str() + number + 10)].push_back(
            line.substr(from, line.find('"', from) - from));
    }
    return numbers;
}

int Taken(const TFixtureTree& tree)
{
    int taken = 0;
    for (const auto& [number, results] : NumbersLogged(ReadFile(tree.Path("boards.jsonl"))))
        taken += results.front() == "taken";
    return taken;
}

bool WaitFor(const std::function<bool()>& done, int seconds)
{
    for (int i = 0; i < seconds * 20; ++i) {
        if (done())
            return true;
        SleepMilliseconds(50);
    }
    return done();
}

} // namespace

int main(int argc, char** argv)
{
    const int eeprom = argc > 1 ? std::atoi(argv[1]) : 8192;
    TFixtureTree tree;
    SmallSite(tree);
    tree.File("device.json.in", "{\"unit\": {number:5}}");
    tree.Dir("system/boards");
    tree.Dir("state");
    const Text registry = tree.Path("system/boards");
    const auto plug = [&] {
        return std::make_unique<TBoardThread>(
            TBoardOptions { .Size = eeprom, .Registry = registry, .Quiet = true });
    };

    // Boards 1 to 5, one after another; the kill comes once board 5 has its
    // number and is writing its pages.
    const pid_t first = StartStation(tree, {});
    std::vector<std::unique_ptr<TBoardThread>> done;
    std::unique_ptr<TBoardThread> cut;
    for (int i = 1; i <= 5; ++i) {
        auto board = plug();
        if (!WaitFor([&] { return Taken(tree) >= i; }, 30)) {
            std::printf("board %d got no number\n", i);
            ::kill(first, SIGKILL);
            return 1;
        }
        if (i < 5) {
            WaitFor(
                [&] { return NumbersLogged(ReadFile(tree.Path("boards.jsonl")))[i].size() > 1; },
                30);
            done.push_back(std::move(board));
        } else {
            SleepMilliseconds(200); // a few pages into it
            cut = std::move(board);
        }
    }
    ::kill(first, SIGKILL);
    int status = 0;
    ::waitpid(first, &status, 0);
    const bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    // The loaded boards are taken away; the cut one stays for the next
    // station, and five more come.
    done.clear();
    const pid_t second = StartStation(tree, "6");
    std::vector<std::unique_ptr<TBoardThread>> more;
    for (int i = 0; i < 5; ++i) {
        SleepMilliseconds(500);
        more.push_back(plug());
    }
    ::waitpid(second, &status, 0);
    const int secondStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;

    const auto numbers = NumbersLogged(ReadFile(tree.Path("boards.jsonl")));
    int twice = 0;
    int loaded = 0;
    int unended = 0;
    Text cutShort;
    for (const auto& [number, results] : numbers) {
        int ends = 0;
        for (const Text& result : results)
            ends += result != "taken";
        loaded += std::count(results.begin(), results.end(), "loaded");
        twice += results.front() != "taken" || ends > 1;
        if (ends == 0) {
            ++unended;
            cutShort += (cutShort.empty() ? "" : ", ") + std::to_string(number);
        }
    }
    const int given = static_cast<int>(numbers.size());
    const bool contiguous
        = given > 0 && numbers.begin()->first == 1 && numbers.rbegin()->first == given;
    std::printf(
        "first station killed by SIGKILL while loading board 5: %s\n", killed ? "yes" : "no");
    std::printf("second station: status %d\n", secondStatus);
    std::printf("numbers given: %d, %s (target 11: 1 to 11)\n", given,
        contiguous ? "1 to the last, none skipped" : "with gaps");
    std::printf("numbers given twice: %d (target 0)\n", twice);
    std::printf("numbers loaded: %d; taken and never ended: %d (%s; target 1, the cut one)\n",
        loaded, unended, cutShort.c_str());
    return killed && secondStatus == 0 && given == 11 && contiguous && twice == 0 && loaded == 10
            && unended == 1
        ? 0
        : 1;
}
