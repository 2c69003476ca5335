#include "cli/TBatchConsole.h"

#include "cli/ProgressText.h"
#include "framework/OutputField.h"

TBatchConsole::TBatchConsole(TConsole& console, const std::vector<Text>& ports)
    : FConsole(console)
    , FTerminal(console.ErrTerminal())
{
    FLines.resize(ports.size());
    for (size_t i = 0; i < ports.size(); ++i)
        FLines[i].Port = ShownText(ports[i]); // drawn as it is on a terminal
}

void TBatchConsole::Message(size_t board, const Text& text, bool error)
{
    std::lock_guard lock(FLock);
    TLine& line = FLines[board];
    line.Said = ShownText(text);
    line.Ended = error || line.Progress.Planned();
    if (FTerminal)
        Draw(true);
    else if (!error && !line.Progress.Planned())
        FConsole.Error(line.Port + ": " + text);
}

void TBatchConsole::PagesPlanned(size_t board, int pages)
{
    std::lock_guard lock(FLock);
    TLine& line = FLines[board];
    line.Progress.Plan(pages);
    if (FTerminal)
        Draw(true);
    else
        FConsole.Error(line.Port + ": " + WritingText(pages));
}

void TBatchConsole::PageWritten(size_t board)
{
    std::lock_guard lock(FLock);
    TLine& line = FLines[board];
    const bool quarter = line.Progress.Step();
    if (FTerminal)
        Draw(line.Progress.Done());
    else if (quarter)
        FConsole.Error(line.Port + ": " + line.Progress.Line());
}

void TBatchConsole::Finish()
{
    std::lock_guard lock(FLock);
    if (!FDrawn)
        return;
    const Text up = "\x1b[" + std::to_string(FLines.size()) + "A\r\x1b[J";
    FConsole.Redraw(up);
    FDrawn = false;
}

// The cursor rests below the lines, so anything else printed meanwhile would
// be overdrawn: nothing else writes to the console while they are shown.
void TBatchConsole::Draw(bool force)
{
    if (!FRedraw.Due(force))
        return;
    Text block = FDrawn ? "\x1b[" + std::to_string(FLines.size()) + "A" : "";
    for (const TLine& line : FLines) {
        block += "\r" + line.Port + "  ";
        if (line.Progress.Planned() && !line.Ended)
            block += line.Progress.Bar();
        else
            block += line.Said;
        block += "\x1b[K\n";
    }
    FConsole.Redraw(block);
    FDrawn = true;
}
