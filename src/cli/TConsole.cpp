#include "cli/TConsole.h"

#include "framework/OutputField.h"

TConsole::TConsole(std::ostream& out, std::ostream& err, bool errTerminal)
    : FOut(out)
    , FErr(err)
    , FErrTerminal(errTerminal)
{
}

void TConsole::Line(const Text& text)
{
    const Text shown = ShownText(text, true);
    FOut.write(shown.data(), static_cast<std::streamsize>(shown.size()));
    FOut.put('\n');
}

void TConsole::Error(const Text& text)
{
    // One write per line, so lines from several threads never interleave.
    Usage(text + "\n");
}

void TConsole::Usage(const Text& text)
{
    WriteError(ShownText(text, true));
}

TLinePrinter TConsole::Printer()
{
    return TLinePrinter([this](const Text& bytes) { WriteError(bytes); },
        FErrTerminal ? TPrintOn::Terminal : TPrintOn::Log);
}

void TConsole::WriteError(const Text& bytes)
{
    FOut.flush();
    FErr.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    FErr.flush();
}

bool TConsole::Flush()
{
    FOut.flush();
    return FOut.good();
}
