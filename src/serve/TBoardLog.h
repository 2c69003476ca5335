#pragma once

#include "framework/Text.h"

#include <chrono>
#include <cstdint>
#include <functional>

// The log of a virtual board or a preview, which never holds up its loop:
// repeats are counted, and lines the output cannot take at once are dropped and counted.
class TBoardLog {
public:
    using TClock = std::chrono::steady_clock;
    // Takes one whole line (without its end); false when it cannot take it
    // now, and took nothing.
    using TOutput = std::function<bool(const Text& line)>;
    // How long repeats are counted before their count is shown, and how
    // often a dropped count is offered to an output that refused lines.
    static constexpr std::chrono::seconds Span { 1 };

    // An empty output logs nothing.
    explicit TBoardLog(TOutput output)
        : FOutput(std::move(output))
    {
    }

    void Add(const Text& line, TClock::time_point now = TClock::now());
    // A line shown even when it repeats the one before: an event the reader
    // waits for, such as a preview's build after an edit.
    void AddEach(const Text& line, TClock::time_point now = TClock::now());
    // Shows the counts whose time has come.
    void Service(TClock::time_point now);
    TClock::time_point NextDeadline() const;
    // At the end of the loop: the counts not shown yet, as far as the output
    // takes them.
    void Finish(TClock::time_point now = TClock::now());

    // Lines the output took, counts included, and lines dropped.
    uint64_t Written() const { return FWritten; }
    uint64_t Dropped() const { return FDropped; }

private:
    void Emit(const Text& line, TClock::time_point now);
    void ShowRepeats(TClock::time_point now);
    // Whether no dropped lines are left untold.
    bool ReportDropped();

    TOutput FOutput;
    Text FLast;
    bool FHasLast = false;
    uint64_t FRepeats = 0;
    TClock::time_point FRepeatsSince;
    uint64_t FUntold = 0; // dropped since the last count shown
    TClock::time_point FRetryAt;
    uint64_t FWritten = 0;
    uint64_t FDropped = 0;
};
