#pragma once

#include "cli/TConsole.h"
#include "cli/TPageProgress.h"
#include "protocol/SendBatch.h"

#include <mutex>
#include <vector>

// Several downloads on one console: one line per board redrawn on a
// terminal, else plain lines beginning with the port.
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

    TLinePrinter FPrinter;
    std::mutex FLock;
    std::vector<TLine> FLines;
};
