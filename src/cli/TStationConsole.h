#pragma once

#include "cli/TConsole.h"
#include "cli/TPageProgress.h"
#include "load/Station.h"

#include <functional>
#include <map>
#include <mutex>
#include <vector>

// A station on stderr: on a terminal the boards in progress and the count
// redrawn below what has ended; otherwise plain lines.
class TStationConsole : public TStationObserver {
public:
    explicit TStationConsole(TConsole& console);

    void Message(size_t board, const Text& text, bool error) override;
    void PagesPlanned(size_t board, int pages) override;
    void PageWritten(size_t board) override;
    void BoardStarted(size_t board, const TSerialPortInfo& port) override;
    void BoardEnded(
        size_t board, const TStationBoard& ended, const TStationTotals& totals) override;
    void NoBoard(size_t board, const TSerialPortInfo& port, const TStationTotals& totals) override;
    void Taken(size_t board, const TSerialPortInfo& port, const TStationTotals& totals,
        const Text& detail) override;
    void ValuesTaken(size_t board, const TBoardValues& values) override;
    void NoneLeft(size_t board, const TSerialPortInfo& port, const TStationTotals& totals) override;

    // The count then also says what the next board gets ("unit 00420"),
    // when next gives anything.
    void ShowNext(std::function<Text()> next) { FNext = std::move(next); }

    // Clears the lines drawn in place, for the totals to follow.
    void Finish();

private:
    struct TLine {
        Text Name; // port and adapter, as shown
        Text Label; // what it got of its own: "unit 00417"
        Text Said;
        TPageProgress Progress;
    };

    // Under FLock: a board's news, as a redrawn block on a terminal or
    // otherwise as the line given; the block, one line per board in
    // progress and the count; and the count.
    void Tell(const Text& line);
    std::vector<Text> Block() const;
    Text CountText(const TStationTotals& totals) const;

    TLinePrinter FPrinter;
    std::mutex FLock;
    std::map<size_t, TLine> FLines; // the boards in progress
    TStationTotals FTotals;
    std::function<Text()> FNext;
};

// "12 loaded, 1 failed, 2 in progress"
Text StationCountText(const TStationTotals& totals);
