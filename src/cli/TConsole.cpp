#include "cli/TConsole.h"

#include "framework/OutputField.h"

TConsole::TConsole(std::ostream& out, std::ostream& err, bool outTerminal, bool errTerminal)
    : FOut(out)
    , FErr(err)
    , FOutTerminal(outTerminal)
    , FErrTerminal(errTerminal)
{
}

void TConsole::Line(const Text& text)
{
    FOut.write(text.data(), static_cast<std::streamsize>(text.size()));
    FOut.put('\n');
}

void TConsole::Error(const Text& text)
{
    FOut.flush();
    // Messages carry names and ports as they came: none may move the cursor,
    // clear the screen or turn the text around it.
    // One write per line, so lines from several threads never interleave.
    Draw(ShownText(text, true) + "\n");
}

void TConsole::Draw(const Text& bytes)
{
    FErr.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    FErr.flush();
}

bool TConsole::Flush()
{
    FOut.flush();
    return FOut.good();
}
