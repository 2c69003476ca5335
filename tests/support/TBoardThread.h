#pragma once

#include "framework/Text.h"
#include "serve/TBoardLog.h"
#include "support/TLoopThread.h"
#include "virtualboard/TBoardOptions.h"
#include "virtualboard/TBoardRig.h"

#include <memory>
#include <mutex>
#include <vector>

// The whole virtual board, as "tavo board" assembles it, running on a thread
// of its own: for a download, the web side or the log in this process.
// Stops and joins when the object goes.
class TBoardThread {
public:
    // Raises what the board raises at its start. Its log lines are kept for
    // Log() unless output takes them instead.
    explicit TBoardThread(const TBoardOptions& options, TBoardLog::TOutput output = {});
    ~TBoardThread();
    TBoardThread(const TBoardThread&) = delete;
    TBoardThread& operator=(const TBoardThread&) = delete;

    const Text& Device() const { return FRig->Device(); }
    int HttpPort() const { return FRig->HttpPort(); }

    // The lines logged so far.
    std::vector<Text> Log() const;
    // Whether the board logs line within WaitUntil's time.
    bool WaitForLine(const Text& line) const;

    // Stops the board's loop and waits for it; false when the stop could not
    // be sent. What follows reads the board only once it has stopped.
    bool Stop() { return FLoop->Stop(); }
    Text Eeprom() const;
    TBoardRig& Rig() { return *FRig; }

private:
    mutable std::mutex FLock;
    std::vector<Text> FLines;
    std::unique_ptr<TBoardRig> FRig;
    std::unique_ptr<TLoopThread> FLoop; // stopped first, while the rig still exists
};
