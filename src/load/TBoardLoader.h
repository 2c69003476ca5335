#pragma once

#include "framework/Text.h"
#include "load/BoardRecords.h"
#include "load/RememberedLoad.h"
#include "serial/TPortRoots.h"

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

// Loads a board on a thread of its own with each image it is given, as
// "send --since last --keep-layout" does: the first load writes what the
// board's record does not cover, later ones the pages that changed. An
// image given during a load waits for its end; only the newest waits. A
// load that fails (the board gone) says why and leaves the next image to
// try again.
class TBoardLoader {
public:
    // What a load tells: a line for the status, and whether it is one to
    // keep (an ending) rather than progress.
    using TStatus = std::function<void(const Text& line, bool ending)>;

    // port may be "auto"; each image is laid out against what the board
    // holds; stopRequested, asked before every page, ends a load after the
    // page being written, as the destructor does.
    TBoardLoader(Text port, TPortRoots roots, TBoardRecords& records, TStatus status,
        std::function<bool()> stopRequested);
    ~TBoardLoader();
    TBoardLoader(const TBoardLoader&) = delete;
    TBoardLoader& operator=(const TBoardLoader&) = delete;

    void Load(const Text& image);
    // How many loads have ended, completed or not.
    int Ended() const;

private:
    void Run();
    void LoadOne(const Text& image);
    bool Stopping() const;

    Text FPort;
    TPortRoots FRoots;
    TBoardRecords& FRecords;
    TStatus FStatus;
    std::function<bool()> FStopRequested;
    Text FResolved; // the device "auto" found, until a load fails

    mutable std::mutex FLock;
    std::condition_variable FWake;
    std::optional<Text> FPending;
    bool FQuit = false;
    int FEnded = 0;
    std::thread FThread;
};
