#pragma once

#include "framework/Text.h"

#include <chrono>
#include <functional>
#include <vector>

// How often lines shown in place are redrawn at most, so that a fast
// download does not spend its time on the console.
constexpr std::chrono::milliseconds RedrawEvery { 100 };

// Where status goes: a terminal, where lines are redrawn in place; a log,
// where lines only add up; or one status line that each text replaces.
enum class TPrintOn { Terminal, Log, StatusLine };

// The one writer of status for a person to watch: it decides between
// lines drawn in place and plain lines, throttles the redraws and owns
// every escape code. Callers hand it texts already fit to show (ShownText)
// and hold their own lock around it.
class TLinePrinter {
public:
    using TWrite = std::function<void(const Text& bytes)>;

    TLinePrinter(TWrite write, TPrintOn on, std::chrono::milliseconds every = RedrawEvery);

    bool Terminal() const { return FOn == TPrintOn::Terminal; }

    // Lines that stay (one or more, without the last newline): in a log and
    // on a status line as they are; on a terminal above the lines shown in
    // place, which are then drawn again as block gives them.
    void Print(const Text& lines, const std::vector<Text>& block = {});
    // The lines shown in place, drawn now when forced or when RedrawEvery
    // has passed since the last drawing; block is asked only then. On a
    // status line its first line; nothing in a log.
    void Show(bool force, const std::function<std::vector<Text>()>& block);
    // Leaves the lines shown in place as they are, for lines that follow.
    void Keep() { FShown = 0; }
    // Takes the lines shown in place off the terminal.
    void Clear();

private:
    bool Due(bool force);
    Text Up() const;
    Text Drawn(const std::vector<Text>& block);

    TWrite FWrite;
    TPrintOn FOn;
    std::chrono::milliseconds FEvery;
    std::chrono::steady_clock::time_point FLast;
    bool FEverShown = false;
    size_t FShown = 0; // lines drawn in place on the terminal
};
