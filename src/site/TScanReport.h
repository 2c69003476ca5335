#pragma once

#include "framework/Text.h"

#include <vector>

// One thing the scan left out: a local path and, in plain words, why.
struct TScanNote {
    Text Path;
    Text Reason;
};

// What a scan left out besides the dot-folders: links it did not follow
// (a choice, the list is whole without them) and folders it could not read
// (a fault, the list lacks their files).
struct TScanReport {
    std::vector<TScanNote> SkippedLinks;
    std::vector<TScanNote> UnreadFolders;

    bool Complete() const noexcept { return UnreadFolders.empty(); }
};

// One line per note, for a log or stderr: "skipped link PATH: REASON" and
// "cannot read folder PATH: REASON", paths quoted as NameField does.
std::vector<Text> NoteLines(const TScanReport& report);
