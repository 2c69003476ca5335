#include "virtualboard/TDeviceLink.h"

#include "framework/BoardRegistry.h"
#include "framework/Exception.h"
#include "framework/OutputField.h"
#include "framework/Paths.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A killed board's link: into /dev/pts/, to a terminal that is gone.
bool Stale(const Text& link, const Text& target)
{
    struct stat st { };
    return target.rfind("/dev/pts/", 0) == 0 && ::stat(link.c_str(), &st) != 0 && errno == ENOENT;
}

[[noreturn]] void Refuse(const Text& link, int error, const Text& holder, bool running = false)
{
    ThrowExplained(EOSError("Error: Cannot create link " + link, error),
        holder.empty() ? Text()
            : running
            ? Field(link) + " is " + holder + ", which owns it while it runs. Name another link."
            : Field(link) + " is " + holder
                + ", not this board's link; it is left as it is. Remove it, or name another link.");
}

// What lies at path, for the message that refuses it.
Text Holder(const Text& path, const struct stat& st)
{
    if (S_ISLNK(st.st_mode)) {
        const auto target = LinkTarget(path);
        return "a link to " + (target ? Field(*target) : Text("an unreadable place"));
    }
    return S_ISDIR(st.st_mode) ? "a folder" : "a file";
}

// The running board whose device target is, as the registry knows it:
// "the link of a running board (PID 812, /dev/pts/5)"; empty when none is.
Text RunningBoard(const Text& registry, const Text& target)
{
    for (const TRegisteredBoard& board : RegisteredBoards(registry))
        if (board.Device == target)
            return "the link of a running board (tavo board, PID " + std::to_string(board.Pid)
                + ", on " + Field(target) + ")";
    return {};
}

} // namespace

TDeviceLink::TDeviceLink(const Text& link, const Text& device, const Text& registry)
    : FLink(link)
    , FDevice(device)
{
    if (FLink.empty())
        return;
    struct stat st { };
    if (::lstat(FLink.c_str(), &st) != 0) {
        if (errno != ENOENT)
            Refuse(FLink, errno, "");
        // Fails with EEXIST if another board got there first.
        if (::symlink(FDevice.c_str(), FLink.c_str()) != 0) {
            const int error = errno;
            if (error == EEXIST && ::lstat(FLink.c_str(), &st) == 0) {
                const auto target = LinkTarget(FLink);
                const Text board = target ? RunningBoard(registry, *target) : Text();
                Refuse(FLink, error, board.empty() ? Holder(FLink, st) : board, !board.empty());
            }
            Refuse(FLink, error, "");
        }
        return;
    }
    const auto target = S_ISLNK(st.st_mode) ? LinkTarget(FLink) : std::nullopt;
    if (target && *target == FDevice)
        return; // a killed board's link, to the terminal this board now has
    if (target && !Stale(FLink, *target)) {
        const Text board = RunningBoard(registry, *target);
        if (!board.empty())
            Refuse(FLink, EEXIST, board, true);
    }
    if (!target || !Stale(FLink, *target))
        Refuse(FLink, EEXIST, Holder(FLink, st));
    // Replaced in one step, so that the name never leads nowhere.
    const Text fresh = FLink + ".tavo-" + std::to_string(::getpid());
    if (::symlink(FDevice.c_str(), fresh.c_str()) != 0)
        Refuse(FLink, errno, "");
    if (::rename(fresh.c_str(), FLink.c_str()) != 0) {
        const int error = errno;
        ::unlink(fresh.c_str());
        Refuse(FLink, error, "");
    }
}

TDeviceLink::~TDeviceLink()
{
    if (!FLink.empty() && LinkTarget(FLink) == FDevice)
        ::unlink(FLink.c_str());
}
