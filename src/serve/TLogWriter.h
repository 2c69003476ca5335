#pragma once

#include "framework/Text.h"

#include <cstddef>

// Writes log lines to a descriptor (stderr, usually) without ever waiting
// for it: a reader who does not read must not stall the board. The
// descriptor's own blocking mode is left alone, since it is shared with
// whoever else holds it (the user's terminal, the other end of "2>&1");
// instead a line is written only when poll() says the descriptor takes data,
// and only lines of at most PIPE_BUF bytes, which a pipe with room takes
// whole. What a short write leaves of a line goes out before the next line,
// so that the reader never sees half a line followed by another. Windows
// cannot ask a console or pipe for room: there (TLogWriterWin32.cpp) each
// line is written whole as it comes.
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
