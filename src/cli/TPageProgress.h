#pragma once

#include "framework/Text.h"

#include <chrono>

// One download's pages as a console shows them: how many are planned and
// written, since when, and which quarter a plain line told last.
class TPageProgress {
public:
    // The pages about to be written; the rate is counted from now.
    void Plan(int pages);
    bool Planned() const { return FMax >= 0; }
    bool Done() const { return FPages == FMax; }
    int Written() const { return FPages; }
    int Max() const { return FMax; }

    // One more page. True when it reaches a quarter of the plan that no line
    // told yet: one plain line then, however many quarters the page crosses.
    bool Step();

    // "[#####.........] 12/64 pages  1621 B/s  0:01 left"
    Text Bar() const;
    // "pages 12/64"
    Text Line() const;

private:
    int FMax = -1; // -1 until planned
    int FPages = 0;
    int FQuarter = 0; // the last quarter told
    std::chrono::steady_clock::time_point FStart;
};
