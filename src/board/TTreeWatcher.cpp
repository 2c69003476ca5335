#include "board/TTreeWatcher.h"

#include "framework/Exception.h"
#include "framework/TDirectorySearch.h"

#include <cerrno>
#include <set>
#include <sys/inotify.h>
#include <unistd.h>

namespace {

// IN_ATTRIB too: a file made unreadable breaks the next build.
constexpr uint32_t Changes = IN_CREATE | IN_DELETE | IN_MODIFY | IN_CLOSE_WRITE | IN_MOVED_FROM
    | IN_MOVED_TO | IN_ATTRIB | IN_DELETE_SELF | IN_MOVE_SELF;

} // namespace

TTreeWatcher::TTreeWatcher(const Text& root)
    : FRoot(root)
{
    FHandle = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (FHandle < 0 || !WatchTree(root)) {
        const int error = errno;
        if (FHandle >= 0)
            ::close(FHandle);
        throw EOSError("Error: Cannot watch folder " + root, error);
    }
}

TTreeWatcher::~TTreeWatcher()
{
    ::close(FHandle);
}

bool TTreeWatcher::WatchTree(const Text& folder)
{
    std::set<int> seen;
    return WatchBelow(folder, seen);
}

bool TTreeWatcher::WatchBelow(const Text& folder, std::set<int>& seen)
{
    const int watch = ::inotify_add_watch(FHandle, folder.c_str(), Changes | IN_ONLYDIR);
    // A folder seen before on this walk gives the same watch again.
    if (watch < 0 || !seen.insert(watch).second)
        return watch >= 0;
    FFolders[watch] = folder;
    TDirectorySearch search(folder);
    TSearchRec entry;
    // Links to folders are not entered, as the scan does not enter them:
    // their files are never built into the site.
    while (search.FindNext(entry))
        if (entry.IsDirectory && !entry.IsLink)
            WatchBelow(folder + "/" + entry.Name, seen);
    return true;
}

bool TTreeWatcher::ReadChanges()
{
    bool changed = false;
    alignas(inotify_event) char buffer[8192];
    for (;;) {
        const ssize_t n = ::read(FHandle, buffer, sizeof buffer);
        if (n <= 0)
            return changed;
        for (ssize_t at = 0; at < n;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            if (event->mask & IN_IGNORED) {
                FFolders.erase(event->wd);
                continue;
            }
            changed = true;
            const auto folder = FFolders.find(event->wd);
            if (event->mask & IN_Q_OVERFLOW)
                WatchTree(FRoot); // events were lost, new subfolders among them maybe
            else if ((event->mask & IN_ISDIR) && (event->mask & (IN_CREATE | IN_MOVED_TO))
                && folder != FFolders.end() && event->len > 0)
                WatchTree(folder->second + "/" + event->name);
        }
    }
}
