#include "cli/TBatchConsole.h"

#include "cli/ProgressText.h"
#include "framework/OutputField.h"

TBatchConsole::TBatchConsole(TConsole& console, const std::vector<Text>& ports)
    : FPrinter(console.Printer())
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
    if (FPrinter.Terminal())
        Draw(true);
    else if (!error && !line.Progress.Planned())
        FPrinter.Print(line.Port + ": " + ShownText(text, true));
}

void TBatchConsole::PagesPlanned(size_t board, int pages)
{
    std::lock_guard lock(FLock);
    TLine& line = FLines[board];
    line.Progress.Plan(pages);
    if (FPrinter.Terminal())
        Draw(true);
    else
        FPrinter.Print(line.Port + ": " + WritingText(pages));
}

void TBatchConsole::PageWritten(size_t board)
{
    std::lock_guard lock(FLock);
    TLine& line = FLines[board];
    const bool quarter = line.Progress.Step();
    if (FPrinter.Terminal())
        Draw(line.Progress.Done());
    else if (quarter)
        FPrinter.Print(line.Port + ": " + line.Progress.Line());
}

void TBatchConsole::Finish()
{
    std::lock_guard lock(FLock);
    FPrinter.Clear();
}

// The cursor rests below the lines, so anything else printed meanwhile would
// be overdrawn: nothing else writes to the console while they are shown.
void TBatchConsole::Draw(bool force)
{
    FPrinter.Show(force, [this] {
        std::vector<Text> block;
        for (const TLine& line : FLines)
            block.push_back(line.Port + "  "
                + (line.Progress.Planned() && !line.Ended ? line.Progress.Bar() : line.Said));
        return block;
    });
}
