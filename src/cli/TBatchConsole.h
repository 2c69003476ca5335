#pragma once

#include "cli/TConsole.h"
#include "cli/TPageProgress.h"
#include "protocol/SendBatch.h"

#include <mutex>
#include <vector>

// Several downloads on one console. On a terminal one line per board on
// stderr, redrawn in place: what the board said last, then its bar with
// pages and time left. Otherwise plain lines on stderr, each beginning with
// the port: what a board says before its pages, and its pages at each
// quarter. How each ends is left to the result lines.
class TBatchConsole : public TBatchObserver {
public:
    // Draws lines in place when the error stream is a terminal.
    TBatchConsole(TConsole& console, const std::vector<Text>& ports);

    void Message(size_t board, const Text& text, bool error) override;
    void PagesPlanned(size_t board, int pages) override;
    void PageWritten(size_t board) override;

    // Clears the lines from the terminal, for the result lines to follow.
    void Finish();

private:
    struct TLine {
        Text Port;
        Text Said;
        TPageProgress Progress;
        bool Ended = false; // said how it ended
    };

    void Draw(bool force);

    TConsole& FConsole;
    const bool FTerminal;
    std::mutex FLock;
    std::vector<TLine> FLines;
    bool FDrawn = false;
    TRedrawThrottle FRedraw;
};
