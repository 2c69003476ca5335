#include "cli/BoardCheck.h"
#include "cli/Commands.h"
#include "cli/OwnLoad.h"
#include "cli/PageFlags.h"
#include "cli/PerBoardFlags.h"
#include "cli/PlatformWords.h"
#include "cli/ScanNotes.h"
#include "cli/SiteFlags.h"
#include "cli/StopSignals.h"
#include "cli/TBatchConsole.h"
#include "cli/TConsoleHost.h"
#include "cli/TJsonEvents.h"

#include "framework/EventDispatch.h"
#include "framework/Exception.h"
#include "framework/OutputField.h"
#include "framework/Sha256.h"
#include "framework/Sleep.h"
#include "image/ImageBudget.h"
#include "image/ImageCheck.h"
#include "image/LoadTime.h"
#include "image/SiteImage.h"
#include "load/BoardRecords.h"
#include "load/RememberedLoad.h"
#include "load/WebCheck.h"
#include "protocol/DownloadTexts.h"
#include "protocol/FindBoardPort.h"
#include "protocol/SendBatch.h"
#include "protocol/SendData.h"
#include "serial/PortName.h"
#include "serial/SerialPortList.h"
#include "serial/TComm.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <memory>
#include <utility>

namespace {

struct TSendOptions {
    Text Source;
    std::vector<Text> Ports;
    Text SaveAs;
    TPageFlags Pages;
    Text Since;
    bool KeepLayout = false;
    Text VerifyUrl; // checked after a complete download when given, and remembered
    TSiteFlags Site;
    bool Json = false;
    bool Quiet = false;
    TPerBoardFlags Own;
};

// The value of --since that names the board's record rather than a file.
constexpr const char* SinceLastName = "last";

// Holds the image against the EEPROM the board reports: the budget line,
// and what makes an image too large below the board's refusal.
class TBudgetHost : public TConsoleHost {
public:
    // whole: every page is written; remembered: the board's record decides
    // which, so no figure of the load is given here.
    TBudgetHost(
        TConsole& console, const TSiteImage& site, int64_t imageSize, bool whole, bool remembered)
        : TConsoleHost(console)
        , FSite(site)
        , FImageSize(imageSize)
        , FPages(whole         ? -2
                  : remembered ? 0
                               : -1)
    {
    }

    void EepromFound(int size) override
    {
        Console().Line(BudgetLine(FImageSize, size, FPages == -2 ? size / LoadPageSize : FPages));
        // Only the board's refusal of the image follows a size it exceeds.
        if (FImageSize > size && !FSite.Files.empty())
            FOverDetail = OverBudgetDetail(FImageSize, size, EntrySizes(FSite));
    }

    void ShowError(const Text& text, const Text& detail) override
    {
        Text over = std::exchange(FOverDetail, {});
        TConsoleHost::ShowError(text, detail.empty() ? over : detail);
    }

private:
    const TSiteImage& FSite;
    int64_t FImageSize;
    int64_t FPages; // as BudgetLine takes them; -2 for every page of the EEPROM
    Text FOverDetail;
};

// The board on portName with its record: what the load assumes, before
// the port is opened.
std::unique_ptr<TRememberedLoad> RememberedLoad(TConsole& console, TBoardRecords& records,
    const Text& portName, const TLoadChoice& choice, const TMemoryStream& image,
    const TPortRoots& roots)
{
    auto load
        = std::make_unique<TRememberedLoad>(records, BoardIdentityOf(portName, roots), choice);
    if (!load->Refused().empty())
        console.Error("tavo: " + load->Refused());
    if (const Text line = load->Assumption(image); !line.empty())
        console.Line(ShownText(line));
    return load;
}

void FinishLoad(TConsole& console, TRememberedLoad& load, bool complete)
{
    if (const Text note = load.Finish(complete); !note.empty())
        console.Error("tavo: " + note);
}

// What a complete load of the board on port is checked with afterwards: a
// load that went by what the board was thought to hold, with the address
// given or remembered; any other only with the address given.
TSentBoard SentBoard(const TRememberedLoad& load, const Text& port, const TSendOptions& options,
    const TLoadChoice& choice, const TMemoryStream& packed, const TSiteImage& site)
{
    TSentBoard sent;
    sent.Port = port;
    sent.Assumed = choice.SinceLast ? LastLoadedHere : choice.SinceFile ? options.Since : Text();
    sent.Url = options.VerifyUrl.empty() && sent.Assumed.empty() ? Text() : load.VerifyUrl();
    sent.Whole = choice.Whole;
    sent.Image = &packed;
    sent.Site = &site;
    return sent;
}

// The port "--port auto" found, named before anything is written to it.
void SayChosenPort(TConsole& console, const Text& given, const Text& chosen)
{
    if (given == AutoPortName)
        console.Error("--port auto: the board answers on " + ShownText(chosen));
}

int SendOne(TConsole& console, TMemoryStream& image, const TSiteImage& site,
    const TSendOptions& options, const TLoadChoice& choice, const TPortRoots& roots, TOwnLoad* own)
{
    const TMemoryStream packed = image; // the load lays image out anew
    TBudgetHost host(console, site, image.Size(), options.Pages.Whole,
        !options.Since.empty() || options.KeepLayout);
    TComm port;
    port.Roots = roots;
    const Text portName = ResolvePortName(options.Ports[0], port.Roots, port, SleepMilliseconds);
    SayChosenPort(console, options.Ports[0], portName);
    TBoardRecords records;
    const auto load = RememberedLoad(console, records, portName, choice, image, port.Roots);
    if (own)
        own->Port = KnownPort(portName, port.Roots);
    const TSendMode mode = OwnMode(own, load->Mode());
    TSendOutcome outcome;
    const auto failure = EscapedError(
        [&] { outcome = load->Send(host, port, &image, portName, options.SaveAs, &mode); });
    if (failure)
        host.ShowError(failure->Message, failure->Detail);
    // The window says nothing when it is closed mid-download; a script needs
    // to know, and a user what the board serves now: after a stop, a write
    // error or a board gone quiet alike.
    if (outcome.Stopped)
        host.ShowError(DownloadStoppedText(outcome), DownloadStoppedDetail(outcome, mode));
    else if (!outcome.Complete && host.Reached().Planned > 0)
        console.Error(DownloadFailedAccount(host.Reached(), mode));
    if (!load->Note().empty())
        console.Error("tavo: " + load->Note());
    SayOwnValues(console, own, portName, outcome.Complete);
    if (!outcome.Complete)
        return ExitFailure;
    // With values of its own the board got its own image, checked by its slots.
    const TSiteImage slots;
    const TSentBoard sent = own ? SentBoard(*load, portName, options, choice, image, slots)
                                : SentBoard(*load, portName, options, choice, packed, site);
    return sent.Url.empty() ? ExitSuccess : CheckSentBoard(console, nullptr, sent, records, roots);
}

int SendMany(TConsole& console, const TMemoryStream& image, const TSiteImage& site,
    const TSendOptions& options, const TLoadChoice& choice, const TPortRoots& roots,
    TJsonEvents* json = nullptr, TOwnLoad* own = nullptr)
{
    if (!options.SaveAs.empty())
        image.SaveToFile(options.SaveAs);
    TBoardRecords records;
    std::vector<std::unique_ptr<TRememberedLoad>> loads;
    std::vector<TSendMode> modes;
    for (const Text& port : options.Ports) {
        loads.push_back(RememberedLoad(console, records, port, choice, image, roots));
        modes.push_back(loads.back()->Mode());
    }
    TBatchConsole batch(console, options.Ports);
    TBatchObserver* observer = &batch;
    if (json) {
        json->ShowAlso(&batch);
        observer = json;
    }
    // Only one board is loaded with values of its own.
    if (own)
        modes[0] = OwnMode(own, modes[0], [&] {
            if (json)
                json->ValuesTaken(0, own->Values);
        });
    const auto results
        = SendToBoardsEach(image, options.Ports, modes, *observer, StopRequested, roots);
    batch.Finish();
    for (size_t i = 0; i < results.size(); ++i)
        FinishLoad(console, *loads[i], results[i].Complete);
    if (own)
        SayOwnValues(console, own, options.Ports[0], results[0].Complete);
    int status = ExitSuccess;
    for (const TBoardResult& result : results) {
        if (result.Complete) {
            console.Line(ShownText(result.Port + ": " + result.Outcome));
        } else {
            console.Error(result.Port + ": " + result.Outcome);
            if (!result.Detail.empty())
                console.Error(result.Port + ": " + result.Detail);
            status = ExitFailure;
        }
    }
    for (size_t i = 0; i < results.size(); ++i) {
        // A board with values of its own got an image that stays in its load.
        if (!results[i].Complete || (own && i == 0))
            continue;
        TSentBoard sent = SentBoard(*loads[i], options.Ports[i], options, choice, image, site);
        sent.Prefix = options.Ports.size() > 1 ? options.Ports[i] + ": " : Text();
        if (!sent.Url.empty() && CheckSentBoard(console, json, sent, records, roots) != ExitSuccess)
            status = ExitFailure;
    }
    if (json) {
        const auto loaded = std::count_if(results.begin(), results.end(),
            [](const TBoardResult& result) { return result.Complete; });
        json->Summary(static_cast<int>(loaded),
            static_cast<int>(results.size()) - static_cast<int>(loaded), status);
    }
    return status;
}

// The events of one or several boards for programs: the batch's, each board
// named by its adapter as the port list knows it.
int SendWithEvents(TJsonEvents& json, const TMemoryStream& image, const TSiteImage& site,
    TSendOptions options, const TLoadChoice& choice, const TPortRoots& roots, TOwnLoad* own)
{
    if (options.Ports.size() == 1) {
        TComm port;
        port.Roots = roots;
        const Text chosen = ResolvePortName(options.Ports[0], roots, port, SleepMilliseconds);
        SayChosenPort(json.Human(), options.Ports[0], chosen);
        options.Ports[0] = chosen;
    }
    const auto known = FindSerialPorts(roots, false);
    for (size_t i = 0; i < options.Ports.size(); ++i) {
        TSerialPortInfo info;
        info.Device = options.Ports[i];
        for (const TSerialPortInfo& port : known)
            if (port.Device == info.Device || port.ById == info.Device)
                info = port;
        info.Device = options.Ports[i];
        json.Identify(i, info);
        if (own && i == 0)
            own->Port = info;
    }
    // Pages the board's record decides, or each board's own entry, are not known yet.
    const bool boardDecides
        = options.Pages.Whole || !options.Since.empty() || options.KeepLayout || own;
    json.Plan(image.Size(), &options.Ports,
        Sha256Hex(image.Memory(), static_cast<size_t>(image.Size())),
        boardDecides ? -1 : LoadPages(image.Size()));
    return SendMany(json.Human(), image, site, options, choice, roots, &json, own);
}

int RunSend(
    TConsole& console, const TSendOptions& options, const TPortRoots& roots, TJsonEvents* json)
{
    if (options.Ports.size() > 1
        && std::find(options.Ports.begin(), options.Ports.end(), AutoPortName)
            != options.Ports.end())
        throw Exception("Error: --port auto finds one board; name the ports of several boards");
    // Checked before anything is built or opened: one board written twice
    // at once would also find itself holding its own port.
    if (const auto twice = SamePortTwice(options.Ports))
        throw Exception(
            "Error: the same port given twice: " + twice->first + " and " + twice->second);
    if (options.Ports.size() > 1 && !options.VerifyUrl.empty())
        throw Exception("Error: --verify checks one board; give one --port");
    if (options.Own.Any() && options.Ports.size() > 1)
        throw Exception("Error: send gives one board values of its own; load several with "
                        "\"tavo station\"");
    if (options.Own.Any() && !options.SaveAs.empty())
        throw Exception("Error: --save-as and --per-board: each board's image is its own");
    std::unique_ptr<TMemoryStream> image;
    TSiteImage site; // the site's files, when SOURCE is a folder
    const Text leaveOut
        = options.Own.Any() ? OwnFileInSite(options.Own, options.Source) : options.SaveAs;
    WithCompleteScan(
        console,
        [&](TScanReport& report) {
            image = LoadSourceImage(options.Source, &report, leaveOut, options.Site.Build, &site);
        },
        options.Site.Verbose);
    const auto boards = MakePerBoard(options.Own, *image, site.Files.empty() ? nullptr : &site,
        options.Site.Build.Web, Sha256Hex(image->Memory(), static_cast<size_t>(image->Size())));
    TOwnLoad ownLoad;
    ownLoad.Boards = boards.get();
    TOwnLoad* own = boards ? &ownLoad : nullptr;
    TMemoryStream old;
    TLoadChoice choice;
    choice.Whole = options.Pages.Whole;
    choice.SinceLast = options.Since == SinceLastName;
    if (!options.Since.empty() && !choice.SinceLast) {
        LoadValidImage(options.Since, old);
        choice.SinceFile = &old;
        choice.SinceName = options.Since;
    }
    choice.KeepLayout = options.KeepLayout;
    choice.VerifyUrl = options.VerifyUrl;
    const TStopSignals stopSignals;
    if (json)
        return SendWithEvents(*json, *image, site, options, choice, roots, own);
    if (options.Ports.size() > 1)
        return SendMany(console, *image, site, options, choice, roots);
    return SendOne(console, *image, site, options, choice, roots, own);
}

} // namespace

void AddSendCommand(CLI::App& app, TCommands& commands)
{
    auto options = std::make_shared<TSendOptions>();
    CLI::App* command
        = app.add_subcommand("send", "\"Send Data\": write an image into a board's EEPROM");
    command->footer(
        "Writes the image's 32-byte pages and one page of zeros; --whole writes the whole "
        "EEPROM, the image and then zeros, as the window does. SOURCE is an image file, or a "
        "site's folder to scan and build first. After a complete load the board is remembered "
        "(\"tavo boards\"). With several ports all boards are written at once, with one result "
        "line per port. Status 0 only when every board got every page; Ctrl-C stops after the "
        "current page.");
    command->add_option("SOURCE", options->Source, "an image file, or a site's folder")->required();
    command->add_option("-p,--port", options->Ports, PortOptionHelp())
        ->required()
        ->allow_extra_args(false);
    command->add_option("--save-as", options->SaveAs,
        "also save the image to this file first, as the window saves Test.dat (default: no file)");
    AddPageFlags(*command, options->Pages);
    auto* since = command->add_option("--since", options->Since,
        "OLD|last: an image file the board holds, or last for what this machine last loaded "
        "into this board (\"tavo boards\"): write only the pages that differ from it");
    command
        ->add_flag("--keep-layout", options->KeepLayout,
            "with --since: leave every entry the board holds unchanged where it is, and put new "
            "and changed ones into free space, so that an edit writes few pages")
        ->needs(since);
    command
        ->add_option("--verify", options->VerifyUrl,
            "after a complete download, check the board's web server at this URL as verify "
            "does, in one summary line, and remember it: later --since loads of this board "
            "check it too, and write the whole image when it serves something else; status 1 "
            "when the last check finds a path that does not match")
        ->check(BoardUrlOption());
    AddPerBoardFlags(*command, options->Own);
    AddJsonFlags(*command, options->Json, options->Quiet);
    AddSiteFlags(*command, options->Site);
    commands.OnRun(*command, [options, &commands] {
        return WithEvents(commands.Console, options->Json, options->Quiet,
            [&](TConsole& console, TJsonEvents* json) {
                return RunSend(console, *options, commands.Roots, json);
            });
    });
}
