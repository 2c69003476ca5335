#pragma once

#include "framework/Text.h"

#include <cstddef>
#include <limits>
#include <vector>

// How many notes of one kind a command shows unless asked for all (-v).
constexpr size_t NotesShown = 5;
constexpr size_t AllNotes = std::numeric_limits<size_t>::max();

// One thing the scan left out: a local path and, in plain words, why.
struct TScanNote {
    Text Path;
    Text Reason;
};

// A file whose slot a later file takes, so the board never serves it, and a
// new name that would reach it.
struct TUnreachable {
    Text WebName;
    Text Owner; // the web name that takes the slot
    int Slot = 0;
    Text Rename; // the new file name, folder not included; empty when none is free
    int RenameSlot = 0;
};

// What a scan left out besides the dot-folders (links, unread folders,
// excluded files) and what a browser will miss of what it kept.
struct TScanReport {
    std::vector<TScanNote> SkippedLinks;
    std::vector<TScanNote> UnreadFolders;
    std::vector<Text> LeftOut; // web names, in scan order
    std::vector<TUnreachable> Unreachable;
    std::vector<Text> RefusedUnknown; // web names
    // Without web types: names a browser sends otherwise, percent-encoded,
    // so that no slot answers it; and editor or system leftovers packed.
    std::vector<Text> BrowserSendsOtherwise; // web names
    std::vector<Text> Leftovers; // web names
    // Filled by the build after the scan: files the minifier refused, kept
    // as they are (Path a web name, Reason what the minifier said).
    std::vector<TScanNote> MinifyRefused;

    bool Complete() const noexcept { return UnreadFolders.empty(); }
};

// One line per note for a log or stderr, at most most of each kind, then
// "and N more (-v lists them)".
std::vector<Text> NoteLines(const TScanReport& report, size_t most = AllNotes);

// "/img/led.gif is unreachable: /img/photo.jpg takes slot 34 (rename it
// led1.gif → slot 65)", slots in hex as the scan lists References.
Text UnreachableLine(const TUnreachable& file);
