#include "cli/Commands.h"
#include "cli/ScanNotes.h"

#include "framework/OutputField.h"
#include "site/TDirectoryScan.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <memory>

namespace {

int RunScan(TConsole& console, const Text& root)
{
    TFileList list;
    const TScanReport report = ScanSite(root, list);
    for (const auto& record : list)
        console.Line(Hex2(record->Reference) + ":" + NameField(record->WebName));
    const bool complete = PrintScanNotes(console, report);
    return console.Flush() && complete ? ExitSuccess : ExitFailure;
}

} // namespace

void AddScanCommand(CLI::App& app, TTavoRun& run)
{
    auto root = std::make_shared<Text>();
    CLI::App* command = app.add_subcommand("scan", "\"Find Files\": list the files below a folder");
    command->footer(
        "One line per file, in the order the image takes them: its Reference in two hex "
        "digits, \":\" and its web name, as the window lists them (2A:/index.html); a name "
        "that is not plain text in double quotes with escapes. Links that lead out of ROOT "
        "or into its dot-folders are skipped and named on stderr, links to folders not "
        "entered; status 1 when a folder could not be read.");
    command->add_option("ROOT", *root, "the site's folder")->required();
    command->callback(
        [root, &run] {
            run.ExitCode = RunReporting(run.Console, [&] { return RunScan(run.Console, *root); });
        });
}
