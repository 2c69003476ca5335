#include "cli/Commands.h"
#include "cli/ScanNotes.h"

#include "framework/OutputField.h"
#include "image/SiteImage.h"
#include "site/SharedReferences.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <memory>

namespace {

struct TBuildOptions {
    Text Root;
    Text Output;
};

int RunBuild(TConsole& console, const TBuildOptions& options)
{
    TSiteImage site;
    WithCompleteScan(console,
        [&](TScanReport& report) { site = BuildSite(options.Root, &report, options.Output); });
    site.Image.Data->SaveToFile(options.Output);
    const int entry404 = site.Image.Entry404;
    console.Line("files=" + std::to_string(site.Files.size())
        + " bytes=" + std::to_string(site.Image.Data->Size()) + " 404="
        + (entry404 < 0 ? Text("none") : Field(site.Files[static_cast<size_t>(entry404)]->WebName))
        + " collisions=" + CollisionsText(site.Files));
    return console.Flush() ? ExitSuccess : ExitFailure;
}

} // namespace

void AddBuildCommand(CLI::App& app, TTavoRun& run)
{
    auto options = std::make_shared<TBuildOptions>();
    CLI::App* command
        = app.add_subcommand("build", "\"Build Data\": pack a folder's files into an image");
    command->footer("Writes the same bytes the window sends and prints one line:\n"
                    "  files=N bytes=N 404=NAME|none collisions=RR:NAME,NAME;...|none\n"
                    "where the last name of a collision owns the slot RR.");
    command->add_option("ROOT", options->Root, "the site's folder")->required();
    command->add_option("-o,--output", options->Output, "the image file to write")->required();
    command->callback(
        [options, &run] {
            run.ExitCode = RunReporting(run.Console, [&] { return RunBuild(run.Console, *options); });
        });
}
