#include "cli/BoardCheck.h"
#include "cli/Commands.h"
#include "cli/PlatformWords.h"
#include "cli/ScanNotes.h"
#include "cli/SendSteps.h"
#include "cli/StopSignals.h"

#include "framework/Exception.h"
#include "framework/Sha256.h"
#include "image/ImageCheck.h"
#include "protocol/FindBoardPort.h"
#include "serial/PortName.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <memory>

namespace {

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
