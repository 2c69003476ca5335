#include "serve/TTreeWatcher.h"

#include "framework/Exception.h"
#include "framework/Paths.h"
#include "framework/TDirectorySearch.h"
#include "site/FolderFault.h"
#include "site/TDirectoryScan.h"

#include <cerrno>
#include <set>
#include <sys/inotify.h>
#include <unistd.h>

namespace {

// IN_ATTRIB too: a file made unreadable breaks the next build, and a folder
// made readable can be watched at last.
constexpr uint32_t Changes = IN_CREATE | IN_DELETE | IN_MODIFY | IN_CLOSE_WRITE | IN_MOVED_FROM
    | IN_MOVED_TO | IN_ATTRIB | IN_DELETE_SELF | IN_MOVE_SELF;
// In the root's parent only the root's own name matters.
constexpr uint32_t NameChanges
    = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_ATTRIB | IN_ONLYDIR;

Text WithoutTrailingSlashes(Text path)
{
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

// Watches folder and every folder below it that the scan enters; false when
// folder itself cannot be watched.
bool WatchBelow(int handle, std::map<int, Text>& folders, const Text& folder, std::set<int>& seen)
{
    const int watch = ::inotify_add_watch(handle, folder.c_str(), Changes | IN_ONLYDIR);
    // A folder seen before on this walk gives the same watch again.
    if (watch < 0 || !seen.insert(watch).second)
        return watch >= 0;
    folders[watch] = folder;
    TDirectorySearch search(folder);
    TSearchRec entry;
    // Links to folders are not entered, as the scan does not enter them:
    // their files are never built into the site.
    while (search.FindNext(entry))
        if (entry.IsDirectory && !entry.IsLink && !ScanSkipsFolder(entry.Name))
            WatchBelow(handle, folders, folder + "/" + entry.Name, seen);
    return true;
}

bool WatchTree(int handle, std::map<int, Text>& folders, const Text& folder)
{
    std::set<int> seen;
    return WatchBelow(handle, folders, folder, seen);
}

} // namespace

TTreeWatcher::TTreeWatcher(const Text& root)
    : FRoot(WithoutTrailingSlashes(root))
    , FRootName(BaseName(FRoot))
{
    FHandle = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (FHandle < 0 || !FileIdOf(FRoot, FRootId) || !WatchTree(FHandle, FFolders, FRoot)) {
        const int error = errno;
        if (FHandle >= 0)
            ::close(FHandle);
        // inotify says "No space left on device" for its own limit.
        ThrowExplained(Exception("Error: Cannot watch folder " + root),
            error == ENOSPC ? "the system's limit of watched folders is reached "
                              "(sysctl fs.inotify.max_user_watches)"
                            : FolderFault(root, error));
    }
    FRootWatch = FFolders.begin()->first;
    // Without its parent the root's own events still tell of a removal.
    // IN_MASK_ADD: a parent that is watched as part of the tree (root ".")
    // keeps what the tree needs.
    FParentWatch = ::inotify_add_watch(FHandle, FolderOf(FRoot).c_str(), NameChanges | IN_MASK_ADD);
    if (FFolders.contains(FParentWatch))
        FParentWatch = -1;
}

TTreeWatcher::~TTreeWatcher()
{
    ::close(FHandle);
}

bool TTreeWatcher::Follows() const
{
    // A folder made in place of a removed one may get its inode number.
    TFileId id;
    return FileIdOf(FRoot, id) && id == FRootId;
}

TTreeWatcher::TChange TTreeWatcher::ReadChanges()
{
    TChange change = TChange::None;
    alignas(inotify_event) char buffer[8192];
    for (;;) {
        const ssize_t n = ::read(FHandle, buffer, sizeof buffer);
        if (n <= 0)
            return change;
        for (ssize_t at = 0; at < n;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            const Text name = event->len > 0 ? Text(event->name) : Text();
            if (event->wd == FParentWatch) {
                if (name == FRootName)
                    change = TChange::Root;
                continue;
            }
            if (event->wd == FRootWatch
                && (event->mask & (IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED)))
                change = TChange::Root;
            if (event->mask & IN_IGNORED) {
                FFolders.erase(event->wd);
                continue;
            }
            if (event->mask & IN_Q_OVERFLOW) {
                WatchTree(
                    FHandle, FFolders, FRoot); // events were lost, new subfolders among them maybe
                change = TChange::Root; // the root's too
                continue;
            }
            const bool folder = (event->mask & IN_ISDIR) != 0;
            if (folder && ScanSkipsFolder(name))
                continue; // made, removed or renamed where the scan never looks
            if (change == TChange::None)
                change = TChange::Tree;
            const auto watched = FFolders.find(event->wd);
            // A folder that came, or became readable, is watched from now on.
            if (folder && (event->mask & (IN_CREATE | IN_MOVED_TO | IN_ATTRIB))
                && watched != FFolders.end() && !name.empty())
                WatchTree(FHandle, FFolders, watched->second + "/" + name);
        }
    }
}
