#include "cli/TBatchConsole.h"

#include "cli/ProgressText.h"

TBatchConsole::TBatchConsole(TConsole& console, const std::vector<Text>& ports)
    : FConsole(console)
    , FTerminal(console.ErrTerminal())
{
    FLines.resize(ports.size());
    for (size_t i = 0; i < ports.size(); ++i)
        FLines[i].Port = ports[i];
}

void TBatchConsole::Message(size_t board, const Text& text, bool error)
{
    std::lock_guard lock(FLock);
    TLine& line = FLines[board];
    line.Said = text;
    line.Ended = error || line.Max >= 0;
    if (FTerminal)
        Draw(true);
    else if (!error && line.Max < 0)
        FConsole.Error(line.Port + ": " + text);
}

void TBatchConsole::PagesPlanned(size_t board, int pages)
{
    std::lock_guard lock(FLock);
    TLine& line = FLines[board];
    line.Max = pages;
    line.Start = TClock::now();
    if (FTerminal)
        Draw(true);
    else
        FConsole.Error(line.Port + ": " + WritingText(pages));
}

void TBatchConsole::PageWritten(size_t board)
{
    std::lock_guard lock(FLock);
    TLine& line = FLines[board];
    ++line.Pages;
    if (FTerminal) {
        Draw(line.Pages == line.Max);
        return;
    }
    for (int n = QuartersReached(line.Pages, line.Max, line.NextQuarter); n > 0; --n)
        FConsole.Error(line.Port + ": " + PagesText(line.Pages, line.Max));
}

void TBatchConsole::Finish()
{
    std::lock_guard lock(FLock);
    if (!FDrawn)
        return;
    const Text up = "\x1b[" + std::to_string(FLines.size()) + "A\r\x1b[J";
    FConsole.Draw(up);
    FDrawn = false;
}

// The cursor rests below the lines, so anything else printed meanwhile would
// be overdrawn: nothing else writes to the console while they are shown.
void TBatchConsole::Draw(bool force)
{
    const auto now = TClock::now();
    if (!force && now - FLastDraw < RedrawEvery)
        return;
    FLastDraw = now;
    Text block = FDrawn ? "\x1b[" + std::to_string(FLines.size()) + "A" : "";
    for (const TLine& line : FLines) {
        block += "\r" + line.Port + "  ";
        if (line.Max >= 0 && !line.Ended)
            block += ProgressText(
                line.Pages, line.Max, std::chrono::duration<double>(now - line.Start).count());
        else
            block += line.Said;
        block += "\x1b[K\n";
    }
    FConsole.Draw(block);
    FDrawn = true;
}
