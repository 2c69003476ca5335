#pragma once

#include "framework/Text.h"

#include <cstddef>

// Writes log lines to a shared descriptor without ever waiting or changing
// its mode: only when poll() says it takes a whole line (Windows: as it comes).
class TLogWriter {
public:
    // A longer line is cut, its end marked with "...".
    // PIPE_BUF on Linux.
    static constexpr size_t LineLimit = 4096;

    explicit TLogWriter(int handle)
        : FHandle(handle)
    {
    }

    // Writes text and a line end; false when the descriptor cannot take the
    // line now (nor the rest of the one before), and nothing was written.
    bool operator()(const Text& text);

private:
    // Whether what was left of the last line has gone out.
    bool FlushRest();

    int FHandle;
    Text FRest;
};
