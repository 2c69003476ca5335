#pragma once

#include "framework/Text.h"

#include <map>
#include <set>

// Tells when anything changes below a folder: files written, made, removed
// or renamed, in the folder and every subfolder, including subfolders made
// after the start. One inotify descriptor for poll().
class TTreeWatcher {
public:
    // Raises "Error: Cannot watch folder ROOT" when root is no folder that
    // can be watched.
    explicit TTreeWatcher(const Text& root);
    ~TTreeWatcher();
    TTreeWatcher(const TTreeWatcher&) = delete;
    TTreeWatcher& operator=(const TTreeWatcher&) = delete;

    // Readable when changes wait to be read.
    int Handle() const { return FHandle; }
    // Reads what is waiting without blocking: true when anything changed.
    bool ReadChanges();

private:
    // Watches folder and every folder below it; false when folder itself
    // cannot be watched.
    bool WatchTree(const Text& folder);
    bool WatchBelow(const Text& folder, std::set<int>& seen);

    Text FRoot;
    int FHandle = -1;
    std::map<int, Text> FFolders; // by watch
};
