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
    : FConsole(console)
    , FTerminal(console.ErrTerminal())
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
        Show(FTerminal ? Text() : line.Name + ": " + line.Said, true);
}

void TStationConsole::PagesPlanned(size_t board, int pages)
{
    std::lock_guard held(FLock);
    TLine& line = FLines[board];
    line.Progress.Plan(pages);
    Show(FTerminal ? Text() : line.Name + ": " + WritingText(pages), true);
}

void TStationConsole::PageWritten(size_t board)
{
    std::lock_guard held(FLock);
    TLine& line = FLines[board];
    const bool quarter = line.Progress.Step();
    if (FTerminal)
        Show({}, line.Progress.Done());
    else if (quarter)
        Show(line.Name + ": " + line.Progress.Line(), true);
}

void TStationConsole::BoardStarted(size_t board, const TSerialPortInfo& port)
{
    std::lock_guard held(FLock);
    TLine& line = FLines[board];
    line.Name = PortName(port);
    line.Said = "probing";
    ++FTotals.InProgress;
    Show(FTerminal ? Text() : line.Name + ": found, loading", true);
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
    Show(lines + "\n" + CountText(totals), true);
}

void TStationConsole::NoBoard(
    size_t board, const TSerialPortInfo& port, const TStationTotals& totals)
{
    std::lock_guard held(FLock);
    FLines.erase(board);
    FTotals = totals;
    Show("no board answers on " + ShownText(port.Device), true);
}

void TStationConsole::ValuesTaken(size_t board, const TBoardValues& values)
{
    std::lock_guard held(FLock);
    TLine& line = FLines[board];
    const Text label = BoardValuesLabel(values);
    if (label.empty())
        return;
    line.Label = label;
    Show(FTerminal ? Text() : line.Name + ": " + label, true);
}

void TStationConsole::NoneLeft(
    size_t board, const TSerialPortInfo& port, const TStationTotals& totals)
{
    std::lock_guard held(FLock);
    FLines.erase(board);
    FTotals = totals;
    Show(ShownText(port.Device) + ": not loaded, nothing is left to give it", true);
}

Text TStationConsole::CountText(const TStationTotals& totals) const
{
    const Text next = FNext ? FNext() : Text();
    return StationCountText(totals) + (next.empty() ? Text() : "; next " + next);
}

void TStationConsole::Finish()
{
    std::lock_guard held(FLock);
    FLines.clear();
    Show({}, true);
}

void TStationConsole::Show(const Text& lines, bool force)
{
    if (!FTerminal) {
        if (!lines.empty())
            FConsole.Redraw(lines + "\n");
        return;
    }
    if (!force && !FRedraw.Due(false))
        return;
    FRedraw.Due(true);
    Text block = FDrawn > 0 ? "\x1b[" + std::to_string(FDrawn) + "A\r\x1b[J" : Text();
    if (!lines.empty())
        block += lines + "\n";
    FDrawn = 0;
    for (const auto& [board, line] : FLines) {
        block += line.Name + (line.Label.empty() ? "" : " " + line.Label) + "  "
            + (line.Progress.Planned() ? line.Progress.Bar() : line.Said) + "\x1b[K\n";
        ++FDrawn;
    }
    if (!FLines.empty()) {
        block += CountText(FTotals) + "\x1b[K\n";
        ++FDrawn;
    }
    FConsole.Redraw(block);
}
