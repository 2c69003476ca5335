#include "cli/CommandEvents.h"
#include "cli/Commands.h"
#include "cli/ScanNotes.h"
#include "cli/SecondsOption.h"
#include "cli/SiteFlags.h"

#include "download/THttpClient.h"
#include "framework/Exception.h"
#include "framework/OutputField.h"
#include "image/ImageCheck.h"
#include "image/VerifySite.h"

#include <CLI/CLI.hpp>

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

// complete turns false when a folder of the site could not be read.
TVerifyResult Verify(
    TConsole& console, const TVerifyOptions& options, const THttpGet& get, bool& complete)
{
    if (IsSiteFolder(options.Source)) {
        TSiteImage site;
        complete = WithScanNotes(
            console,
            [&](TScanReport& report) {
                site = BuildSite(options.Source, &report, {}, options.Site.Build);
            },
            options.Site.Verbose);
        return VerifySite(site, get);
    }
    TMemoryStream image;
    LoadValidImage(options.Source, image);
    return VerifyImage(image, get);
}

int RunVerify(TConsole& console, const TVerifyOptions& options, TJsonEvents* json)
{
    THttpClient client(
        options.Url, Milliseconds(options.ConnectTimeout), Milliseconds(options.TransferTimeout));
    bool complete = true;
    const THttpGet get = [&](const Text& path, size_t limit) {
        try {
            return client.Get(path, limit);
        } catch (const EHttpFetchError& failure) {
            throw EFetchFailed(failure.Reason());
        }
    };
    const TVerifyResult result = Verify(console, options, get, complete);
    for (const TVerifyCheck& check : result.Checks)
        if (!check.Match)
            console.Line("mismatch " + Field(check.Path)
                + " offset=" + (check.Cause.empty() ? std::to_string(check.Offset) : "-")
                + (check.Note.empty() ? "" : " (" + check.Note + ")")
                + (check.Cause.empty() ? "" : " cause: " + check.Cause));
    for (const Text& name : result.Skipped)
        console.Line("skipped " + Field(name));
    const int mismatched = result.Mismatches();
    const int checked = static_cast<int>(result.Checks.size());
    console.Line("checked=" + std::to_string(checked) + " matched="
        + std::to_string(checked - mismatched) + " mismatched=" + std::to_string(mismatched)
        + " skipped=" + std::to_string(result.Skipped.size()));
    const int status = mismatched == 0 && complete ? ExitSuccess : ExitFailure;
    if (json)
        TellVerify(*json, result, status);
    return status;
}

} // namespace

void AddVerifyCommand(CLI::App& app, TTavoRun& run)
{
    auto options = std::make_shared<TVerifyOptions>();
    CLI::App* command = app.add_subcommand(
        "verify", "Compare what a board's web server sends with what the image holds");
    command->footer(
        "GETs every web name (one whose slot serves another file is a mismatch noted "
        "\"unreachable\"), each folder address a --web build answers with its index, and one "
        "path that no file takes, and compares each whole response, header included, with the "
        "stored one; the site is built with the options given, as the build it checks. With an "
        "image file, which "
        "holds no names, one made-up path per entry a slot leads to. One line per mismatch with "
        "its first differing offset (bytes past the stored response count), or offset=- and "
        "the cause when the path could not be fetched, then a summary; status 0 only when all "
        "match.");
    command->add_option("SOURCE", options->Source, "a site's folder, or an image file")->required();
    command->add_option("URL", options->Url, "the board's web address, e.g. http://192.168.0.9/")
        ->required();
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
    command->callback([options, &run] {
        WithEvents(run, options->Json, options->Quiet, [&](TConsole& console, TJsonEvents* json) {
            return RunVerify(console, *options, json);
        });
    });
}
