#include "cli/Commands.h"
#include "cli/ScanNotes.h"
#include "cli/SiteFlags.h"

#include "framework/OutputField.h"
#include "site/TDirectoryScan.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <memory>

namespace {

struct TScanOptions {
    Text Root;
    TSiteFlags Site;
};

int RunScan(TConsole& console, const TScanOptions& options)
{
    TFileList list;
    const TScanReport report = ScanSite(options.Root, list, {}, options.Site.Build.ScanRules());
    for (const auto& record : list)
        console.Line(TwoHexDigits(record->Reference) + ":" + NameField(record->WebName));
    const bool complete = PrintScanNotes(console, report, options.Site.Verbose);
    return console.Flush() && complete ? ExitSuccess : ExitFailure;
}

} // namespace

void AddScanCommand(CLI::App& app, TCommands& commands)
{
    auto options = std::make_shared<TScanOptions>();
    CLI::App* command = app.add_subcommand("scan", "\"Find Files\": list the files below a folder");
    command->footer(
        "One line per file, in the order the image takes them: its Reference in two hex "
        "digits, \":\" and its web name, as the window lists them (2A:/index.html); a name "
        "that is not plain text in double quotes with escapes. Links that lead out of ROOT "
        "or into its dot-folders are skipped and named on stderr, links to folders not "
        "entered; a file that no slot reaches is named with a rename that reaches it; "
        "status 1 when a folder could not be read.");
    command->add_option("ROOT", options->Root, "the site's folder")->required();
    AddSiteFlags(*command, options->Site, false);
    commands.OnRun(*command, [options, &commands] { return RunScan(commands.Console, *options); });
}
