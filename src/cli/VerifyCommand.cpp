#include "cli/BoardCheck.h"
#include "cli/CommandEvents.h"
#include "cli/Commands.h"
#include "cli/ScanNotes.h"
#include "cli/SecondsOption.h"
#include "cli/SiteFlags.h"

#include "framework/Exception.h"
#include "framework/OutputField.h"
#include "image/ImageCheck.h"
#include "image/VerifySite.h"
#include "load/THttpClient.h"
#include "load/WebCheck.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <memory>

namespace {

struct TVerifyOptions {
    Text Source;
    Text Url;
    double ConnectTimeout = 5;
    double TransferTimeout = 10;
    TSiteFlags Site;
    bool Json = false;
    bool Quiet = false;
};

// complete turns false when a folder of the site could not be read;
// unreachable counts the files no slot reaches.
TVerifyResult Verify(TConsole& console, const TVerifyOptions& options, const THttpGet& get,
    bool& complete, size_t& unreachable)
{
    if (IsSiteFolder(options.Source)) {
        // --strict fails the check below, after it is done: nothing is written.
        TBuildOptions build = options.Site.Build;
        build.Strict = false;
        TSiteImage site;
        complete = WithScanNotes(
            console,
            [&](TScanReport& report) {
                site = BuildSite(options.Source, &report, {}, build);
                unreachable = report.Unreachable.size();
            },
            options.Site.Verbose);
        return VerifySite(site, get);
    }
    // A missing folder is explained as scan explains it.
    const std::unique_ptr<TMemoryStream> image = LoadSourceImage(options.Source);
    return VerifyImage(*image, get);
}

int RunVerify(TConsole& console, const TVerifyOptions& options, TJsonEvents* json)
{
    THttpClient client(
        options.Url, Milliseconds(options.ConnectTimeout), Milliseconds(options.TransferTimeout));
    bool complete = true;
    size_t unreachable = 0;
    const THttpGet get = BoardGetter(client);
    const TVerifyResult result = Verify(console, options, get, complete, unreachable);
    for (const TVerifyCheck& check : result.Checks)
        if (!check.Match)
            console.Line("mismatch " + Field(check.Path)
                + " offset=" + (check.Cause.empty() ? std::to_string(check.Offset) : "-")
                + (check.Note.empty() ? "" : " (" + check.Note + ")")
                + (check.Cause.empty() ? "" : " cause: " + check.Cause));
    for (const Text& name : result.Skipped)
        console.Line("skipped " + NameField(name));
    // Only a board that answered is worth asking for the other build.
    const bool answered = std::any_of(result.Checks.begin(), result.Checks.end(),
        [](const TVerifyCheck& check) { return check.Cause.empty(); });
    if (result.Mismatches() > 0 && answered && IsSiteFolder(options.Source)) {
        const Text other = OtherBuildServed(options.Source, options.Site.Build, get);
        if (!other.empty())
            console.Line(other);
    }
    console.Line(result.Summary());
    const bool strictFault = options.Site.Build.Strict && unreachable > 0;
    if (strictFault)
        console.Error("Error: " + std::to_string(unreachable)
            + (unreachable == 1 ? " file is" : " files are") + " unreachable (--strict)");
    const int status
        = result.Mismatches() == 0 && complete && !strictFault ? ExitSuccess : ExitFailure;
    if (json)
        TellVerify(*json, result, status);
    return status;
}

} // namespace

void AddVerifyCommand(CLI::App& app, TCommands& commands)
{
    auto options = std::make_shared<TVerifyOptions>();
    CLI::App* command = app.add_subcommand(
        "verify", "Compare what a board's web server sends with what the image holds");
    command->footer(
        "GETs every web name (one whose slot another file takes must get that file, as the "
        "image answers; the scan names it as build does), each folder address a --web build "
        "answers with its index, and one path that no file takes, and compares each whole "
        "response, header included, with the stored one; the site is built with the options "
        "given, as the build it checks, and a board that serves the other build (with or "
        "without --web) is said to. With an image file, which holds no names, one made-up path "
        "per entry a slot leads to. One line per mismatch with its first differing offset "
        "(bytes past the stored response count), or offset=- and the cause when the path could "
        "not be fetched, then a summary; status 0 only when all match (and, with --strict, no "
        "file is unreachable).");
    command->add_option("SOURCE", options->Source, "a site's folder, or an image file")->required();
    command->add_option("URL", options->Url, "the board's web address, e.g. http://192.168.0.9/")
        ->required()
        ->check(BoardUrlOption());
    command
        ->add_option("--connect-timeout", options->ConnectTimeout,
            "seconds to wait for each connection (default 5)")
        ->check(SecondsBetween(0.01, 3600));
    command
        ->add_option("--timeout", options->TransferTimeout,
            "seconds each whole transfer may take (default 10)")
        ->check(SecondsBetween(0.01, 3600));
    AddJsonFlags(*command, options->Json, options->Quiet);
    AddSiteFlags(*command, options->Site);
    commands.OnRun(*command, [options, &commands] {
        return WithEvents(commands.Console, options->Json, options->Quiet,
            [&](TConsole& console, TJsonEvents* json) {
                return RunVerify(console, *options, json);
            });
    });
}
