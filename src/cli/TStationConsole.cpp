#include "cli/TStationConsole.h"

#include "cli/ProgressText.h"
#include "framework/OutputField.h"

#include <cstdio>

namespace {

// "/dev/ttyUSB0 (0403:6001 A50285BI)"
Text PortName(const TSerialPortInfo& port)
{
    Text name = port.Device;
    if (port.Usb())
        name += " (" + port.Vid + ":" + port.Pid + (port.Serial.empty() ? "" : " " + port.Serial)
            + ")";
    else if (port.VirtualBoard())
        name += " (virtual board, PID " + std::to_string(port.BoardPid) + ")";
    return ShownText(name);
}

Text Seconds(double seconds)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f s", seconds);
    return text;
}

} // namespace

Text StationCountText(const TStationTotals& totals)
{
    return std::to_string(totals.Loaded) + " loaded, " + std::to_string(totals.Failed) + " failed, "
        + std::to_string(totals.InProgress) + " in progress";
}

TStationConsole::TStationConsole(TConsole& console)
    : FPrinter(console.Printer())
{
}

void TStationConsole::Message(size_t board, const Text& text, bool error)
{
    std::lock_guard held(FLock);
    TLine& line = FLines[board];
    line.Said = ShownText(text);
    // Errors are told once the board has ended, with the count, and so is
    // its "Download complete".
    if (!error && !line.Progress.Planned())
        Tell(line.Name + ": " + line.Said);
}

void TStationConsole::PagesPlanned(size_t board, int pages)
{
    std::lock_guard held(FLock);
    TLine& line = FLines[board];
    line.Progress.Plan(pages);
    Tell(line.Name + ": " + WritingText(pages));
}

void TStationConsole::PageWritten(size_t board)
{
    std::lock_guard held(FLock);
    TLine& line = FLines[board];
    const bool quarter = line.Progress.Step();
    if (FPrinter.Terminal())
        FPrinter.Show(line.Progress.Done(), [this] { return Block(); });
    else if (quarter)
        FPrinter.Print(line.Name + ": " + line.Progress.Line());
}

void TStationConsole::BoardStarted(size_t board, const TSerialPortInfo& port)
{
    std::lock_guard held(FLock);
    TLine& line = FLines[board];
    line.Name = PortName(port);
    line.Said = "probing";
    ++FTotals.InProgress;
    Tell(line.Name + ": found, loading");
}

void TStationConsole::BoardEnded(
    size_t board, const TStationBoard& ended, const TStationTotals& totals)
{
    std::lock_guard held(FLock);
    const Text name = FLines[board].Name;
    FLines.erase(board);
    FTotals = totals;
    const TBoardResult& result = ended.Result;
    const Text label = BoardValuesLabel(ended.Values);
    const Text unit = name + ": " + (label.empty() ? Text() : label + " ");
    Text lines = result.Complete ? unit + "loaded, " + std::to_string(result.Written) + " pages in "
            + Seconds(result.Seconds)
                                 : unit + "failed: " + ShownText(result.Outcome);
    if (!result.Complete && !result.Detail.empty())
        lines += "\n" + name + ": " + ShownText(result.Detail);
    FPrinter.Print(lines + "\n" + CountText(totals), Block());
}

void TStationConsole::NoBoard(
    size_t board, const TSerialPortInfo& port, const TStationTotals& totals)
{
    std::lock_guard held(FLock);
    FLines.erase(board);
    FTotals = totals;
    FPrinter.Print("no board answers on " + ShownText(port.Device), Block());
}

void TStationConsole::ValuesTaken(size_t board, const TBoardValues& values)
{
    std::lock_guard held(FLock);
    TLine& line = FLines[board];
    const Text label = BoardValuesLabel(values);
    if (label.empty())
        return;
    line.Label = label;
    Tell(line.Name + ": " + label);
}

void TStationConsole::NoneLeft(
    size_t board, const TSerialPortInfo& port, const TStationTotals& totals)
{
    std::lock_guard held(FLock);
    FLines.erase(board);
    FTotals = totals;
    FPrinter.Print(ShownText(port.Device) + ": not loaded, nothing is left to give it", Block());
}

Text TStationConsole::CountText(const TStationTotals& totals) const
{
    const Text next = FNext ? FNext() : Text();
    return StationCountText(totals) + (next.empty() ? Text() : "; next " + next);
}

void TStationConsole::Taken(
    size_t board, const TSerialPortInfo& port, const TStationTotals& totals, const Text& detail)
{
    std::lock_guard held(FLock);
    FLines.erase(board);
    FTotals = totals;
    FPrinter.Print(ShownText(port.Device) + ": left to the program that holds it"
            + (detail.empty() ? Text() : "\n" + ShownText(port.Device) + ": " + ShownText(detail)),
        Block());
}

void TStationConsole::Finish()
{
    std::lock_guard held(FLock);
    FLines.clear();
    FPrinter.Clear();
}

// What the block shows, the board's lines changed; off a terminal the line.
void TStationConsole::Tell(const Text& line)
{
    if (FPrinter.Terminal())
        FPrinter.Show(true, [this] { return Block(); });
    else
        FPrinter.Print(line);
}

std::vector<Text> TStationConsole::Block() const
{
    std::vector<Text> block;
    for (const auto& [board, line] : FLines)
        block.push_back(line.Name + (line.Label.empty() ? "" : " " + line.Label) + "  "
            + (line.Progress.Planned() ? line.Progress.Bar() : line.Said));
    if (!FLines.empty())
        block.push_back(CountText(FTotals));
    return block;
}
