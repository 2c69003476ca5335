#pragma once

#include "framework/Text.h"
#include "load/BoardValues.h"
#include "protocol/PagePlan.h"
#include "protocol/SendBatch.h"
#include "serial/SerialPortList.h"
#include "serial/TPortRoots.h"

#include <chrono>
#include <functional>

class TMemoryStream;
class TStationLog;
class TBoardRecords;

// One board a station has loaded or failed to load.
struct TStationBoard {
    TSerialPortInfo Port; // as it appeared: its adapter's identity
    TBoardResult Result;
    Text Time; // when it ended, UTC: "2026-12-15T22:41:07Z"
    TBoardValues Values; // what it got of its own, when the station gives any
};

struct TStationTotals {
    int Loaded = 0;
    int Failed = 0; // stopped ones included
    int InProgress = 0;
};

// What a front end hears of a station: each board's pages and messages by
// its number, as in a batch, and these. Calls come from the boards' threads.
class TStationObserver : public TBatchObserver {
public:
    // A port appeared; loading it begins as board number board.
    virtual void BoardStarted(size_t board, const TSerialPortInfo& port) = 0;
    // The board is loaded or failed; totals count it already.
    virtual void BoardEnded(size_t board, const TStationBoard& ended, const TStationTotals& totals)
        = 0;
    // Nothing answered the probe on the port. It is left alone until it goes
    // away and comes back.
    virtual void NoBoard(size_t board, const TSerialPortInfo& port, const TStationTotals& totals)
        = 0;
    // Another program (another station) holds the port: the board is its,
    // neither loaded nor failed here, and left alone until plugged in again.
    virtual void Taken(size_t /*board*/, const TSerialPortInfo& /*port*/,
        const TStationTotals& /*totals*/, const Text& /*detail*/)
    {
    }
    // The board got its values of its own, before its first page.
    virtual void ValuesTaken(size_t /*board*/, const TBoardValues& /*values*/) { }
    // Nothing was left to give the board, which was left alone; the station
    // ends once the boards in progress have.
    virtual void NoneLeft(
        size_t /*board*/, const TSerialPortInfo& /*port*/, const TStationTotals& /*totals*/)
    {
    }
};

struct TStationOptions {
    int Count = 0; // end once this many boards are loaded; 0: only a stop ends it
    std::chrono::milliseconds PollEvery { 300 };
    TSendMode Mode; // Quick or not: a station writes the image as send does
    TStationLog* Log = nullptr; // gets each board that ended, loaded or not
    // Gives each board values and a file of its own; null: all boards alike.
    TStationBoards* Boards = nullptr;
    // Where each board loaded is remembered, as send remembers it; null: the
    // default folder.
    TBoardRecords* Records = nullptr;
};

// A loading station: loads image into each board whose port appears, once
// per plug-in, several at once; returns the totals. With options.Boards a
// board is logged as it gets its values and as it ends, and the station ends
// when none are left.
TStationTotals RunStation(const TMemoryStream& image, const TStationOptions& options,
    TStationObserver& observer, const std::function<bool()>& stopRequested,
    const TPortRoots& roots = {});

// Whether a station loads a board on port: a USB serial port or a running
// virtual board.
bool StationWatches(const TSerialPortInfo& port);

// Now, UTC, as records say it: "2026-12-15T22:41:07Z".
Text UtcTimeText();

// A board's record as JSON members without the braces (its own values last,
// when it got any), shared by the log's lines and the JSON events.
Text StationBoardJson(const TStationBoard& board, const Text& imageDigest);
