#include "cli/Commands.h"
#include "cli/PageFlags.h"
#include "cli/PerBoardFlags.h"
#include "cli/PlatformWords.h"
#include "cli/ScanNotes.h"
#include "cli/SiteFlags.h"
#include "cli/StopSignals.h"
#include "cli/TJsonEvents.h"
#include "cli/TStationConsole.h"

#include "framework/Exception.h"
#include "framework/OutputField.h"
#include "framework/Sha256.h"
#include "image/ImageBudget.h"
#include "image/LoadTime.h"
#include "image/SiteImage.h"
#include "load/Station.h"
#include "load/StationLog.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <memory>
#include <optional>

namespace {

struct TStationCommandOptions {
    Text Source;
    int Count = 0;
    Text Log;
    TPageFlags Pages;
    bool Json = false;
    bool Quiet = false;
    TSiteFlags Site;
    TPerBoardFlags Own;
    bool Next = false;
};

// --next: what the series gives next, read without loading anything.
int ShowNextNumber(TConsole& console, const TStationCommandOptions& options)
{
    const TPerBoardChoice choice = PerBoardChoice(options.Own);
    const Text series = choice.Series.empty() ? choice.WebName : choice.Series;
    if (series.empty())
        throw Exception("Error: --next needs --series NAME, or --per-board to name it");
    const auto kept = TNumberSeries::Kept(choice.StateFolder, series);
    if (!kept && !choice.First) {
        console.Error("tavo: the series " + ShownText(series) + " has given no number yet");
        return console.Flush() ? ExitSuccess : ExitFailure;
    }
    const int64_t next = std::max(kept.value_or(0), choice.First.value_or(0));
    if (next > choice.Last.value_or(HighestNumber))
        console.Error("tavo: every number up to "
            + std::to_string(choice.Last.value_or(HighestNumber)) + " is given");
    else
        console.Line(std::to_string(next));
    return console.Flush() ? ExitSuccess : ExitFailure;
}

int RunStationCommand(TConsole& console, const TStationCommandOptions& options,
    const TPortRoots& roots, TJsonEvents* json)
{
    if (options.Next)
        return ShowNextNumber(console, options);
    if (options.Source.empty())
        throw Exception("Error: SOURCE is required: an image file, or a site's folder");
    std::unique_ptr<TMemoryStream> image;
    TSiteImage site;
    WithCompleteScan(
        console,
        [&](TScanReport& report) {
            image = LoadSourceImage(options.Source, &report,
                OwnFileInSite(options.Own, options.Source), options.Site.Build, &site);
        },
        options.Site.Verbose);
    const Text digest = Sha256Hex(image->Memory(), static_cast<size_t>(image->Size()));
    const auto own = MakePerBoard(
        options.Own, *image, site.Files.empty() ? nullptr : &site, options.Site.Build.Web, digest);
    std::optional<TStationLog> log;
    if (!options.Log.empty())
        log.emplace(options.Log, digest);

    TStationOptions station;
    station.Count = options.Count;
    station.Mode.Quick = !options.Pages.Whole;
    station.Log = log ? &*log : nullptr;
    station.Boards = own.get();
    TStationConsole screen(console);
    if (own)
        screen.ShowNext([&own] { return own->NextLabel(); });
    TStationObserver* observer = &screen;
    if (json) {
        // Each board's own file adds pages of its own: the plan cannot count them.
        json->Plan(image->Size(), nullptr, digest,
            options.Pages.Whole || own ? -1 : LoadPages(image->Size()));
        json->ShowAlso(&screen);
        observer = json;
    }
    console.Error("Loading " + Thousands(image->Size()) + " bytes (sha256 " + digest.substr(0, 12)
        + ") into each board plugged in"
        + (options.Pages.Whole ? Text(", every page of its EEPROM")
                               : ", " + LoadText(LoadPages(image->Size())) + " a board"
                    + (own ? Text(" and its own file's pages") : Text()))
        + "; Ctrl-C ends");
    if (own)
        console.Error(own->Description());
    std::vector<TSerialPortInfo> left;
    for (const TSerialPortInfo& port : FindSerialPorts(roots, false))
        if (!StationWatches(port))
            left.push_back(port);
    if (const Text note = StationPortsNote(left); !note.empty())
        console.Error(note);
    const TStopSignals stopSignals;
    const TStationTotals totals = RunStation(*image, station, *observer, StopRequested, roots);
    screen.Finish();
    if (own && own->Remaining() == 0)
        console.Line(own->RunOutText());
    const Text logProblem = log ? log->Problem() : Text();
    if (!logProblem.empty())
        console.Error("tavo: " + logProblem);
    const int status = totals.Failed == 0 && logProblem.empty() ? ExitSuccess : ExitFailure;
    if (json)
        json->Summary(totals.Loaded, totals.Failed, status);
    console.Line(StationCountText(totals));
    return console.Flush() ? status : ExitFailure;
}

} // namespace

void AddStationCommand(CLI::App& app, TCommands& commands)
{
    auto options = std::make_shared<TStationCommandOptions>();
    CLI::App* command = app.add_subcommand(
        "station", "Load every board plugged in, one after another or several at once");
    command->footer(
        "Builds SOURCE once, then watches the USB serial ports and the running virtual boards "
        "and loads each one that appears as \"send --port\" does, several at once. A board is "
        "loaded once per plug-in; a port where no board answers is named once and left alone "
        "until it is plugged in again. Ends after --count boards loaded, or at Ctrl-C after the "
        "pages in progress, and prints \"N loaded, N failed, N in progress\". Status 0 when no "
        "board failed. With --per-board, --numbers or --list each board gets a file, a number "
        "or a row of its own, never one given before (they are kept in the state folder); the "
        "station ends when none are left.");
    command->add_option("SOURCE", options->Source, "an image file, or a site's folder");
    command->add_option("--count", options->Count, "end once N boards are loaded")
        ->check(CLI::PositiveNumber);
    command->add_option("--log", options->Log,
        "add one JSON line per board to this file: time, port, serial, vid, pid, eeprom_bytes, "
        "image_sha256, pages, of, seconds, result, error, detail, errno; with values of each "
        "board's own also number, row and fields, and a first line as it gets them");
    AddPageFlags(*command, options->Pages);
    AddPerBoardFlags(*command, options->Own);
    command->add_flag("--next", options->Next,
        "print the next number of the series (--series, or the --per-board web name) and end, "
        "loading nothing");
    AddJsonFlags(*command, options->Json, options->Quiet);
    AddSiteFlags(*command, options->Site);
    commands.OnRun(*command, [options, &commands] {
        return WithEvents(commands.Console, options->Json, options->Quiet,
            [&](TConsole& console, TJsonEvents* json) {
                return RunStationCommand(console, *options, commands.Roots, json);
            });
    });
}
