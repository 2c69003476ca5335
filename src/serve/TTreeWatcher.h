#pragma once

#include "framework/FileAccess.h"
#include "framework/Text.h"

#include <chrono>
#include <map>

// Tells when anything changes below a folder: files written, made, removed
// or renamed, in the folder and every subfolder the scan enters, including
// subfolders made, or made readable, after the start. Folders the scan
// skips are not watched, and making or removing one is no change. Also
// watches the name the root is reached by in its parent folder, so that a
// root removed, moved, replaced or re-pointed (a link) is told apart from a
// change inside it. On Linux one inotify descriptor for poll()
// (TTreeWatcherPosix.cpp). On Windows (TTreeWatcherWin32.cpp) a polling
// fallback: Handle() is -1, and ReadChanges, called on every turn of the
// loop, rescans the tree's names, sizes and write times at most every
// ScanEvery, so a change shows within about a second.
class TTreeWatcher {
public:
    enum class TChange { None, Tree, Root };

    // Raises "Error: Cannot watch folder ROOT", with why in plain words
    // below it, when root is no folder that can be watched.
    explicit TTreeWatcher(const Text& root);
    ~TTreeWatcher();
    TTreeWatcher(const TTreeWatcher&) = delete;
    TTreeWatcher& operator=(const TTreeWatcher&) = delete;

    static constexpr std::chrono::milliseconds ScanEvery { 500 };

    // Readable when changes wait to be read.
    int Handle() const { return FHandle; }
    // Reads what is waiting without blocking: Root when the root itself or
    // its name may have changed (see Follows), else Tree when anything
    // below it changed.
    TChange ReadChanges();
    // Whether the root's path still leads to the folder watched.
    bool Follows() const;

private:
    Text FRoot;
    int FHandle = -1;
    int FRootWatch = -1;
    int FParentWatch = -1;
    Text FRootName; // in the parent
    TFileId FRootId; // the folder watched
    std::map<int, Text> FFolders; // by watch
    // The polling fallback: the last scan, and when the next one is due.
    Text FSnapshot;
    std::chrono::steady_clock::time_point FNextScan;
};
