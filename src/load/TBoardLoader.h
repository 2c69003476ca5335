#pragma once

#include "framework/TMemoryStream.h"
#include "framework/Text.h"
#include "load/BoardRecords.h"
#include "load/RememberedLoad.h"
#include "serial/TPortRoots.h"

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

// Loads a board with each image it is given, on a thread of its own, as
// "send --since last --keep-layout" does; only the newest image waits.
class TBoardLoader {
public:
    // What a load tells: a line for the status, whether it is one to keep
    // (an ending) rather than progress, and whether the board holds what it
    // should (not after a failed load, nor while a check finds it serving
    // something else).
    using TStatus = std::function<void(const Text& line, bool ending, bool good)>;

    // port may be "auto"; stopRequested, asked before every page, ends a load
    // after that page, as the destructor does. With verifyUrl, or the address
    // the board's record keeps, each load is checked on the board's web side,
    // and the whole image written when it serves something else.
    TBoardLoader(Text port, TPortRoots roots, TBoardRecords& records, TStatus status,
        std::function<bool()> stopRequested, Text verifyUrl = {});
    ~TBoardLoader();
    TBoardLoader(const TBoardLoader&) = delete;
    TBoardLoader& operator=(const TBoardLoader&) = delete;

    void Load(const Text& image);
    // How many loads have ended, completed or not.
    int Ended() const;

private:
    void Run();
    void LoadOne(const Text& image);
    // The ending of a complete load, with what its check found.
    Text Checked(const Text& ending, const Text& url, const TMemoryStream& image,
        const TBoardIdentity& board, const Text& port, bool& good);
    bool Stopping() const;

    Text FPort;
    TPortRoots FRoots;
    TBoardRecords& FRecords;
    TStatus FStatus;
    std::function<bool()> FStopRequested;
    Text FVerifyUrl;
    Text FResolved; // the device "auto" found, until a load fails

    mutable std::mutex FLock;
    std::condition_variable FWake;
    std::optional<Text> FPending;
    bool FQuit = false;
    int FEnded = 0;
    std::thread FThread;
};
