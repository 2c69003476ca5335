#include "cli/TBatchConsole.h"

#include "cli/Commands.h"
#include "cli/ProgressText.h"

#include <cstdio>

TBatchConsole::TBatchConsole(const std::vector<Text>& ports, bool terminal)
    : FTerminal(terminal)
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
        PrintError(line.Port + ": " + text);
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
        PrintError(line.Port + ": " + WritingText(pages));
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
        PrintError(line.Port + ": " + PagesText(line.Pages, line.Max));
}

void TBatchConsole::Finish()
{
    std::lock_guard lock(FLock);
    if (!FDrawn)
        return;
    const Text up = "\x1b[" + std::to_string(FLines.size()) + "A\r\x1b[J";
    std::fwrite(up.data(), 1, up.size(), stderr);
    std::fflush(stderr);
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
    std::fwrite(block.data(), 1, block.size(), stderr);
    std::fflush(stderr);
    FDrawn = true;
}
