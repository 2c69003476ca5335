#pragma once

#include "framework/FileAccess.h"
#include "framework/Text.h"

#include <chrono>
#include <map>

// Tells when anything changes below a folder, in every subfolder the scan
// enters, and when the root itself is replaced or re-pointed. Linux: inotify;
// Windows: a rescan at most every ScanEvery (Handle() is -1).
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
    // Reads what is waiting without blocking: Root when the root or its name may
    // have changed, else Tree for a change below it.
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
