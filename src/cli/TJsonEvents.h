#pragma once

#include "cli/Commands.h"
#include "cli/TConsole.h"
#include "cli/TPageProgress.h"
#include "load/Station.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <sstream>
#include <vector>

// A command's events for programs, one JSON object per line on stdout
// (data/tavo.1 shows each); Human() is the console for the human lines.
class TJsonEvents : public TStationObserver {
public:
    TJsonEvents(TConsole& console, bool quiet);

    TConsole& Human() { return FHuman; }
    void ShowAlso(TBatchObserver* human) { FAlso = human; }

    // The image and the boards it goes to; no boards list for a station.
    // pages: what each load writes, as its progress counts them; -1 when
    // that waits on the board (every page of its EEPROM, or what it holds).
    void Plan(
        int64_t imageBytes, const std::vector<Text>* boards, const Text& digest, int64_t pages);
    // Which adapter a board number is, for its board event.
    void Identify(size_t board, const TSerialPortInfo& port);
    // A board of a batch ended.
    void Ended(const TStationBoard& ended);
    // Any other event: its name and its members as JSON, without braces.
    void Event(const Text& name, const Text& members);
    void Summary(int loaded, int failed, int status);
    void Error(const Text& text, const Text& detail);

    void Message(size_t board, const Text& text, bool error) override;
    void EepromFound(size_t board, int size) override;
    void PagesPlanned(size_t board, int pages) override;
    void PageWritten(size_t board) override;
    void BoardDone(size_t board, const TBoardResult& result) override;
    void BoardStarted(size_t board, const TSerialPortInfo& port) override;
    void BoardEnded(
        size_t board, const TStationBoard& ended, const TStationTotals& totals) override;
    void NoBoard(size_t board, const TSerialPortInfo& port, const TStationTotals& totals) override;
    // No event: the board is another program's.
    void Taken(size_t board, const TSerialPortInfo& port, const TStationTotals& totals,
        const Text& detail) override;
    // Kept for the board's done or failed event, which carries them.
    void ValuesTaken(size_t board, const TBoardValues& values) override;
    void NoneLeft(size_t board, const TSerialPortInfo& port, const TStationTotals& totals) override;

private:
    struct TBoard {
        TSerialPortInfo Port;
        TBoardValues Values;
        TPageProgress Progress;
        std::chrono::steady_clock::time_point Told;
    };

    void Emit(const Text& line);
    TBoard& Board(size_t board); // under FLock

    TConsole& FConsole;
    std::ostringstream FNowhere;
    TConsole FHuman;
    TBatchObserver* FAlso = nullptr;
    std::mutex FLock;
    std::map<size_t, TBoard> FBoards;
    Text FDigest;
};

// "\"port\": \"/dev/ttyUSB0\"": a member of a JSON object, its value a string.
// "\"load_pages\": 233, \"load_seconds\": 6.176": what a load of so many pages
// writes and takes on the line; both null for -1.
Text LoadJson(int64_t pages);

Text JsonMember(const Text& name, const Text& value);

// Adds --json and -q,--quiet (which needs --json) to a command.
void AddJsonFlags(CLI::App& command, bool& json, bool& quiet);

// Runs a command with its events (null without --json); a failure that
// escapes is also an error event. Returns the command's status.
int WithEvents(TConsole& console, bool json, bool quiet,
    const std::function<int(TConsole& console, TJsonEvents* events)>& command);
