#include "framework/BoardRegistry.h"

#include "framework/Paths.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <signal.h>
#include <sys/stat.h>
#include <tuple>
#include <unistd.h>

namespace {

// The link beside a board's whose target is its identity.
const char* const IdentitySuffix = ".id";

// Boards of one process (tests, benchmarks) tell their links apart by this.
std::atomic<int> NextBoard { 0 };

// "812-3": the process and its board's number in it.
bool ParseEntry(const Text& name, int& pid, int& board)
{
    char* end = nullptr;
    const long first = std::strtol(name.c_str(), &end, 10);
    if (end == name.c_str() || *end != '-' || first <= 0)
        return false;
    const char* rest = end + 1;
    const long second = std::strtol(rest, &end, 10);
    if (end == rest || *end != '\0' || second < 0)
        return false;
    pid = static_cast<int>(first);
    board = static_cast<int>(second);
    return true;
}

bool Running(int pid)
{
    return ::kill(pid, 0) == 0 || errno != ESRCH;
}

// Whether process pid has device open. Process numbers and pseudo-terminal
// numbers are both reused: a link that outlived its board may name a live
// process and a device of someone else's, which only this tells apart.
// Another user's process cannot be looked into, so it holds nothing here.
bool Holds(int pid, const Text& device)
{
    const Text fds = "/proc/" + std::to_string(pid) + "/fd";
    DIR* dir = ::opendir(fds.c_str());
    if (!dir)
        return false;
    bool holds = false;
    while (const dirent* entry = ::readdir(dir))
        if (entry->d_name[0] != '.' && LinkTarget(fds + "/" + entry->d_name) == device) {
            holds = true;
            break;
        }
    ::closedir(dir);
    return holds;
}

// Whether folder is a folder only this user may change: the fallback under
// /tmp is shared, and a folder there that another user made could hand a
// station any device as a board.
bool Private(const Text& folder)
{
    struct stat st { };
    return ::lstat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid()
        && (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// Makes folder and the one above it ("tavo", "tavo-UID"), each for this
// user alone.
Text MakePrivateFolder(const Text& folder)
{
    const Text parent = FolderOf(folder);
    for (const Text& path : { parent, folder }) {
        if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST)
            return "cannot make " + path + ": " + std::strerror(errno);
        if (!Private(path))
            return path + " is not this user's alone";
    }
    return {};
}

} // namespace

Text BoardRegistryFolder()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && *runtime == '/')
        return Text(runtime) + "/tavo/boards";
    return "/tmp/tavo-" + std::to_string(::geteuid()) + "/boards";
}

std::vector<TRegisteredBoard> RegisteredBoards(const Text& folder)
{
    struct TFound {
        int Pid;
        int Board;
        TRegisteredBoard Entry;
    };
    std::vector<TFound> found;
    DIR* dir = folder.empty() || !Private(folder) ? nullptr : ::opendir(folder.c_str());
    if (!dir)
        return {};
    while (const dirent* entry = ::readdir(dir)) {
        int pid = 0;
        int board = 0;
        if (!ParseEntry(entry->d_name, pid, board))
            continue;
        const Text path = folder + "/" + entry->d_name;
        const auto device = LinkTarget(path);
        struct stat st { };
        if (!device)
            continue;
        // Counted only while its device is this user's and the registered
        // process holds it: anything else is a killed board's leftover.
        const Text identityPath = path + IdentitySuffix;
        if (!Running(pid) || ::stat(path.c_str(), &st) != 0 || st.st_uid != ::geteuid()
            || !Holds(pid, *device)) {
            ::unlink(path.c_str());
            ::unlink(identityPath.c_str());
            continue;
        }
        found.push_back(
            { pid, board, { *device, pid, path, LinkTarget(identityPath).value_or("") } });
    }
    ::closedir(dir);
    std::sort(found.begin(), found.end(), [](const TFound& a, const TFound& b) {
        return std::tie(a.Pid, a.Board) < std::tie(b.Pid, b.Board);
    });
    std::vector<TRegisteredBoard> boards;
    boards.reserve(found.size());
    for (TFound& board : found)
        boards.push_back(std::move(board.Entry));
    return boards;
}

TBoardRegistration::TBoardRegistration(const Text& folder, const Text& device, const Text& identity)
{
    if (folder.empty())
        return;
    FProblem = MakePrivateFolder(folder);
    if (!FProblem.empty())
        return;
    const Text entry
        = folder + "/" + std::to_string(::getpid()) + "-" + std::to_string(NextBoard++);
    // A killed process of the same number left it: it is this board's now.
    ::unlink(entry.c_str());
    const Text identityEntry = entry + IdentitySuffix;
    ::unlink(identityEntry.c_str());
    // The identity first: the board is listed once its link is there.
    if (!identity.empty() && ::symlink(identity.c_str(), identityEntry.c_str()) != 0) {
        FProblem = "cannot make " + identityEntry + ": " + std::strerror(errno);
        return;
    }
    if (::symlink(device.c_str(), entry.c_str()) != 0) {
        FProblem = "cannot make " + entry + ": " + std::strerror(errno);
        return;
    }
    FEntry = entry;
}

TBoardRegistration::~TBoardRegistration()
{
    if (!FEntry.empty()) {
        ::unlink(FEntry.c_str());
        ::unlink((FEntry + IdentitySuffix).c_str());
    }
}
