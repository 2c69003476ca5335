#pragma once

#include "framework/Text.h"

#include <ostream>

// Where tavo writes: results on one stream, messages and progress on the
// other, and whether the other is a terminal. main() passes the process's own;
// tests pass strings, so a whole command runs in-process.
class TConsole {
public:
    TConsole(std::ostream& out, std::ostream& err, bool errTerminal);

    // Every text but Redraw's goes out with control and hiding characters,
    // newlines aside, escaped (ShownText): names and ports print as they came,
    // and none may move the cursor, clear the screen or turn the text around it.

    // A result line on the output stream.
    void Line(const Text& text);
    // A message line on the error stream, after what the output holds so far.
    void Error(const Text& text);
    // The program's usage, or CLI11's message about it, on the error stream;
    // the text brings its own line ends.
    void Usage(const Text& text);
    // Bytes on the error stream as they are: the progress redrawn in place.
    void Redraw(const Text& bytes);
    // Writes the output out, for a reader that waits on it; false when that failed.
    bool Flush();

    bool ErrTerminal() const { return FErrTerminal; }
    std::ostream& Out() { return FOut; }
    std::ostream& Err() { return FErr; }

private:
    std::ostream& FOut;
    std::ostream& FErr;
    bool FErrTerminal;
};
