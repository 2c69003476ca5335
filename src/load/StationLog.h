#pragma once

#include "framework/FileAccess.h"
#include "framework/Text.h"
#include "load/Station.h"

#include <mutex>

// A station's record in a JSON Lines file: one line per board, added to the
// end in one write, so two stations may share a file and their lines never
// mix. Only a kill in the middle of that write (the kernel stops between
// pages) can cut the last line short. A write that fails is said once by
// Problem().
class TStationLog {
public:
    // Raises "Cannot create file PATH" with the system's words when the file
    // cannot be opened to add to.
    TStationLog(const Text& path, Text imageDigest);
    ~TStationLog();
    TStationLog(const TStationLog&) = delete;
    TStationLog& operator=(const TStationLog&) = delete;

    // False when the line could not be written whole.
    bool Add(const TStationBoard& board);

private:
    std::mutex FLock;
    TFileHandle FHandle;
    Text FDigest;
};
