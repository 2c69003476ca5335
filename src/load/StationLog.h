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
    // cannot be opened to add to, or is no regular file (a FIFO would block
    // the station).
    TStationLog(const Text& path, Text imageDigest);
    ~TStationLog();
    TStationLog(const TStationLog&) = delete;
    TStationLog& operator=(const TStationLog&) = delete;

    // False when the line could not be written whole.
    bool Add(const TStationBoard& board);
    // The line of a board that has just got its values, before its first
    // page: "time", "port", "serial", BoardValuesJson's, "result": "taken".
    // A board that never ends (the station killed) leaves this line alone.
    bool AddTaken(const TStationBoard& board);
    // What the first line that could not be written whole met, in plain
    // words; empty while every line was written.
    Text Problem() const;

private:
    bool Write(const Text& line, const Text& port);

    mutable std::mutex FLock;
    TFileHandle FHandle;
    Text FPath;
    Text FDigest;
    Text FProblem;
};
