#pragma once

#include "framework/Text.h"

#include <ostream>

// Where tavo writes: results on one stream, messages and progress on the
// other, and whether each is a terminal. main() passes the process's own;
// tests pass strings, so a whole command runs in-process.
class TConsole {
public:
    TConsole(std::ostream& out, std::ostream& err, bool outTerminal, bool errTerminal);

    // A result line on the output stream.
    void Line(const Text& text);
    // A message line on the error stream, after what the output holds so far;
    // control and hiding characters but newlines escaped (ShownText).
    void Error(const Text& text);
    // Bytes on the error stream as they are, for a line redrawn in place.
    void Draw(const Text& bytes);
    // Writes the output out, for a reader that waits on it; false when that failed.
    bool Flush();

    bool OutTerminal() const { return FOutTerminal; }
    bool ErrTerminal() const { return FErrTerminal; }
    std::ostream& Out() { return FOut; }
    std::ostream& Err() { return FErr; }

private:
    std::ostream& FOut;
    std::ostream& FErr;
    bool FOutTerminal;
    bool FErrTerminal;
};
