#pragma once

#include "framework/FileAccess.h"
#include "framework/Text.h"
#include "load/Station.h"

#include <mutex>

// A station's JSON Lines log: each board's line added in one write, so
// stations sharing a file never mix their lines.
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
