#include "cli/TJsonEvents.h"

#include "framework/Exception.h"
#include "framework/OutputField.h"
#include "image/LoadTime.h"

#include <CLI/CLI.hpp>

#include <optional>
#include <string>

namespace {

constexpr std::chrono::milliseconds ProgressEvery { 250 };

} // namespace

Text LoadJson(int64_t pages)
{
    if (pages < 0)
        return "\"load_pages\": null, \"load_seconds\": null";
    const int64_t ms = LoadMicroseconds(pages) / 1000;
    const int64_t thousandths = ms % 1000;
    return "\"load_pages\": " + std::to_string(pages)
        + ", \"load_seconds\": " + std::to_string(ms / 1000) + "."
        + (thousandths < 100 ? (thousandths < 10 ? "00" : "0") : "") + std::to_string(thousandths);
}

Text JsonMember(const Text& name, const Text& value)
{
    return JsonString(name) + ": " + JsonString(value);
}

TJsonEvents::TJsonEvents(TConsole& console, bool quiet)
    : FConsole(console)
    , FHuman(quiet ? static_cast<std::ostream&>(FNowhere) : console.Err(),
          quiet ? static_cast<std::ostream&>(FNowhere) : console.Err(),
          !quiet && console.ErrTerminal())
{
}

void TJsonEvents::Emit(const Text& line)
{
    // One write per line: boards' threads may emit at once.
    const std::lock_guard held(FLock);
    FConsole.Line(line);
    FConsole.Flush();
}

TJsonEvents::TBoard& TJsonEvents::Board(size_t board)
{
    return FBoards[board];
}

void TJsonEvents::Event(const Text& name, const Text& members)
{
    Emit("{\"event\": " + JsonString(name) + (members.empty() ? "" : ", " + members) + "}");
}

void TJsonEvents::Plan(
    int64_t imageBytes, const std::vector<Text>* boards, const Text& digest, int64_t pages)
{
    FDigest = digest;
    Text list = "null";
    if (boards) {
        list = "[";
        for (const Text& port : *boards)
            list += (list.size() > 1 ? ", " : "") + JsonString(port);
        list += "]";
    }
    Event("plan",
        "\"image_bytes\": " + std::to_string(imageBytes) + ", \"image_pages\": "
            + std::to_string((imageBytes + 31) / 32) + ", " + JsonMember("image_sha256", digest)
            + ", \"boards\": " + list + ", " + LoadJson(pages));
}

void TJsonEvents::Identify(size_t board, const TSerialPortInfo& port)
{
    const std::lock_guard held(FLock);
    Board(board).Port = port;
}

void TJsonEvents::Ended(const TStationBoard& ended)
{
    Event(ended.Result.Complete ? "done" : "failed", StationBoardJson(ended, FDigest));
}

void TJsonEvents::Summary(int loaded, int failed, int status)
{
    Event("summary",
        "\"loaded\": " + std::to_string(loaded) + ", \"failed\": " + std::to_string(failed)
            + ", \"status\": " + std::to_string(status));
}

void TJsonEvents::Error(const Text& text, const Text& detail)
{
    Event(
        "error", "\"error\": " + JsonErrorText(text) + ", \"detail\": " + JsonStringOrNull(detail));
}

void TJsonEvents::Message(size_t board, const Text& text, bool error)
{
    if (FAlso)
        FAlso->Message(board, text, error);
}

void TJsonEvents::EepromFound(size_t board, int size)
{
    TSerialPortInfo port;
    {
        const std::lock_guard held(FLock);
        port = Board(board).Port;
    }
    Event("board",
        JsonMember("port", port.Device) + ", \"serial\": " + JsonStringOrNull(port.Serial)
            + ", \"vid\": " + JsonStringOrNull(port.Vid) + ", \"pid\": "
            + JsonStringOrNull(port.Pid) + ", \"eeprom_bytes\": " + std::to_string(size));
    if (FAlso)
        FAlso->EepromFound(board, size);
}

void TJsonEvents::PagesPlanned(size_t board, int pages)
{
    {
        const std::lock_guard held(FLock);
        TBoard& line = Board(board);
        line.Progress.Plan(pages);
        line.Told = std::chrono::steady_clock::now();
    }
    if (FAlso)
        FAlso->PagesPlanned(board, pages);
}

void TJsonEvents::PageWritten(size_t board)
{
    Text event;
    {
        const std::lock_guard held(FLock);
        TBoard& line = Board(board);
        const bool quarter = line.Progress.Step();
        const auto now = std::chrono::steady_clock::now();
        if (quarter || now - line.Told >= ProgressEvery) {
            line.Told = now;
            event = JsonMember("port", line.Port.Device)
                + ", \"pages\": " + std::to_string(line.Progress.Written())
                + ", \"of\": " + std::to_string(line.Progress.Max());
        }
    }
    if (!event.empty())
        Event("progress", event);
    if (FAlso)
        FAlso->PageWritten(board);
}

void TJsonEvents::BoardDone(size_t board, const TBoardResult& result)
{
    TSerialPortInfo port;
    TBoardValues values;
    {
        const std::lock_guard held(FLock);
        port = Board(board).Port;
        values = Board(board).Values;
    }
    Ended({ port, result, UtcTimeText(), values });
}

void TJsonEvents::BoardStarted(size_t board, const TSerialPortInfo& port)
{
    Identify(board, port);
    if (auto* station = dynamic_cast<TStationObserver*>(FAlso))
        station->BoardStarted(board, port);
}

void TJsonEvents::BoardEnded(size_t board, const TStationBoard& ended, const TStationTotals& totals)
{
    Ended(ended);
    if (auto* station = dynamic_cast<TStationObserver*>(FAlso))
        station->BoardEnded(board, ended, totals);
}

void TJsonEvents::NoBoard(size_t board, const TSerialPortInfo& port, const TStationTotals& totals)
{
    Event("no_board", JsonMember("port", port.Device));
    if (auto* station = dynamic_cast<TStationObserver*>(FAlso))
        station->NoBoard(board, port, totals);
}

void TJsonEvents::Taken(
    size_t board, const TSerialPortInfo& port, const TStationTotals& totals, const Text& detail)
{
    if (auto* station = dynamic_cast<TStationObserver*>(FAlso))
        station->Taken(board, port, totals, detail);
}

void TJsonEvents::ValuesTaken(size_t board, const TBoardValues& values)
{
    {
        const std::lock_guard held(FLock);
        Board(board).Values = values;
    }
    if (auto* station = dynamic_cast<TStationObserver*>(FAlso))
        station->ValuesTaken(board, values);
}

void TJsonEvents::NoneLeft(size_t board, const TSerialPortInfo& port, const TStationTotals& totals)
{
    Event("none_left", JsonMember("port", port.Device));
    if (auto* station = dynamic_cast<TStationObserver*>(FAlso))
        station->NoneLeft(board, port, totals);
}

void AddJsonFlags(CLI::App& command, bool& json, bool& quiet)
{
    CLI::Option* flag = command.add_flag("--json", json,
        "print the events as JSON lines on stdout (plan, board, progress, done, failed, "
        "summary...; see the manual); human lines go to stderr");
    command.add_flag("-q,--quiet", quiet, "with --json, no human lines at all")->needs(flag);
}

int WithEvents(TConsole& console, bool json, bool quiet,
    const std::function<int(TConsole& console, TJsonEvents* events)>& command)
{
    std::optional<TJsonEvents> events;
    if (json)
        events.emplace(console, quiet);
    TJsonEvents* sink = events ? &*events : nullptr;
    TConsole& human = sink ? sink->Human() : console;
    return RunReporting(human, [&] {
        try {
            return command(human, sink);
        } catch (const Exception& error) {
            if (sink)
                sink->Error(error.Message(), error.Detail());
            throw;
        }
    });
}
