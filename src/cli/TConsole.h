#pragma once

#include "framework/TLinePrinter.h"
#include "framework/Text.h"

#include <ostream>

// Where tavo writes: results, messages and progress, and whether the error
// stream is a terminal; tests pass strings, so a command runs in-process.
class TConsole {
public:
    TConsole(std::ostream& out, std::ostream& err, bool errTerminal);

    // Every text but the printer's is escaped (ShownText), so no name may move
    // the cursor or turn the text around it.

    // A result line on the output stream.
    void Line(const Text& text);
    // A message line on the error stream, after what the output holds so far.
    void Error(const Text& text);
    // The program's usage, or CLI11's message about it, on the error stream;
    // the text brings its own line ends.
    void Usage(const Text& text);
    // The status printer on the error stream, after what the output holds
    // so far: lines drawn in place on a terminal, plain lines otherwise.
    TLinePrinter Printer();
    // Writes the output out, for a reader that waits on it; false when that failed.
    bool Flush();

    bool ErrTerminal() const { return FErrTerminal; }
    std::ostream& Out() { return FOut; }
    std::ostream& Err() { return FErr; }

private:
    void WriteError(const Text& bytes);

    std::ostream& FOut;
    std::ostream& FErr;
    bool FErrTerminal;
};
