#pragma once

#include "framework/Text.h"
#include "protocol/PagePlan.h"
#include "serial/TPortRoots.h"

#include <cstddef>
#include <functional>
#include <vector>

class TMemoryStream;

struct TBoardResult {
    Text Port;
    bool Complete = false; // every planned page written
    // The text that ended the download: "Download complete..." or its error.
    Text Outcome;
    // The error's explanation in plain words, when it has one; for a stop,
    // what the board holds now and how to finish.
    Text Detail;
    int ErrorNumber = 0; // the system's, for a failure of the port; else 0
    bool NoBoard = false; // nothing answered the probe
    bool Stopped = false; // a stop ended it after Written of Planned pages
    int EepromSize = -1; // as the board answered; -1 when it did not
    int Written = 0;
    int Planned = 0;
    double Seconds = 0; // from the port's opening to the end
};

// What a front end hears of the boards of a batch. Each board calls from its
// own thread, so an observer must take calls from several at once.
class TBatchObserver {
public:
    virtual ~TBatchObserver() = default;

    // A result or error text of the board, as the window would box it.
    virtual void Message(size_t board, const Text& text, bool error) = 0;
    // The board answered the probe with the size of its EEPROM.
    virtual void EepromFound(size_t /*board*/, int /*size*/) { }
    // The pages the board is about to write, then one call per page.
    virtual void PagesPlanned(size_t board, int pages) = 0;
    virtual void PageWritten(size_t board) = 0;
    // The board's download ended, as its result tells (SendToBoards only).
    virtual void BoardDone(size_t /*board*/, const TBoardResult& /*result*/) { }
};

// One board of a batch on this thread, with its own copy of image; every
// ending becomes its result.
TBoardResult SendToBoard(size_t board, const TMemoryStream& image, const Text& port,
    const TSendMode& mode, TBatchObserver& observer, const std::function<bool()>& stopRequested,
    const TPortRoots& roots);

// Sends one image to every port at once, a thread each; a board that fails
// ends only its own download. Results come in the order of ports.
std::vector<TBoardResult> SendToBoards(const TMemoryStream& image, const std::vector<Text>& ports,
    const TSendMode& mode, TBatchObserver& observer, const std::function<bool()>& stopRequested,
    const TPortRoots& roots = {});
// The same with a mode of its own for each port, in the order of ports.
std::vector<TBoardResult> SendToBoardsEach(const TMemoryStream& image,
    const std::vector<Text>& ports, const std::vector<TSendMode>& modes, TBatchObserver& observer,
    const std::function<bool()>& stopRequested, const TPortRoots& roots = {});
