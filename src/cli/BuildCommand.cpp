#include "cli/CommandEvents.h"
#include "cli/Commands.h"
#include "cli/ScanNotes.h"
#include "cli/SecondsOption.h"
#include "cli/SiteFlags.h"
#include "cli/SiteTable.h"
#include "cli/SizeOption.h"

#include "framework/Exception.h"
#include "framework/OutputField.h"
#include "image/EepromSize.h"
#include "image/FileDataFormat.h"
#include "image/ImageBudget.h"
#include "image/LoadTime.h"
#include "image/SiteImage.h"
#include "site/SharedReferences.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <memory>
#include <optional>

namespace {

// 5 → "5", 2.5 → "2.5": the limit as the user typed it, near enough.
Text SecondsText(double seconds)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", seconds);
    return text;
}

struct TBuildCommandOptions {
    Text Root;
    Text Output;
    TSiteFlags Site;
    std::optional<int64_t> EepromSize; // none: held against the default, never refused
    std::optional<double> MaxSeconds; // a load may take no longer
    bool Report = false;
    bool Json = false;
    bool Quiet = false;
};

int RunBuild(TConsole& console, const TBuildCommandOptions& options, TJsonEvents* json)
{
    TSiteImage site;
    TScanReport scanned;
    WithCompleteScan(
        console,
        [&](TScanReport& report) {
            try {
                site = BuildSite(options.Root, &report, options.Output, options.Site.Build);
            } catch (const EFileDataTooLarge& tooLarge) {
                // Said against the size given, as an image that fits the table would be.
                if (options.EepromSize)
                    ThrowOverEeprom(tooLarge, *options.EepromSize);
                throw;
            }
            scanned = report;
        },
        options.Site.Verbose);
    // Only a size the user named refuses: an image that fits the table's
    // offsets was always written, and many boards hold more than the default.
    if (options.EepromSize)
        CheckFitsEeprom(site, *options.EepromSize);
    const int64_t eeprom = options.EepromSize.value_or(DefaultEepromSize);
    const int64_t pages = LoadPages(site.Image.Data->Size(), eeprom);
    const int64_t microseconds = LoadMicroseconds(pages);
    if (options.MaxSeconds && microseconds > Milliseconds(*options.MaxSeconds).count() * 1000) {
        char taken[32];
        std::snprintf(taken, sizeof taken, "%.2f", static_cast<double>(microseconds) / 1e6);
        throw Exception("Error: A load of this image takes " + Text(taken) + " s ("
            + std::to_string(pages) + " pages), over --max-seconds "
            + SecondsText(*options.MaxSeconds));
    }
    try {
        site.Image.Data->SaveToFile(options.Output);
    } catch (const EFCreateError& e) {
        if (e.UnwritableFolder().empty())
            throw;
        ThrowExplained(e,
            e.UnwritableFolder() + " is not writable: name an -o file in a folder you can write");
    }
    const int entry404 = site.Image.Entry404;
    console.Line("files=" + std::to_string(site.Files.size())
        + " bytes=" + std::to_string(site.Image.Data->Size()) + " 404="
        + (entry404 < 0 ? Text("none") : Field(site.Files[static_cast<size_t>(entry404)]->WebName))
        + " collisions=" + CollisionsText(site.Files));
    console.Line(BudgetLine(site.Image.Data->Size(), eeprom));
    if (!options.EepromSize && site.Image.Data->Size() > eeprom)
        console.Error("tavo: the image does not fit a " + Thousands(eeprom)
            + "-byte EEPROM; --size names the board's, and refuses an image larger than it");
    if (options.Report)
        for (const Text& line : SiteTableLines(site, scanned, options.Site.Build.Minify))
            console.Line(line);
    const int status = console.Flush() ? ExitSuccess : ExitFailure;
    if (json)
        TellBuild(*json, options.Output, site, scanned, eeprom, status);
    return status;
}

} // namespace

void AddBuildCommand(CLI::App& app, TCommands& commands)
{
    auto options = std::make_shared<TBuildCommandOptions>();
    CLI::App* command
        = app.add_subcommand("build", "\"Build Data\": pack a folder's files into an image");
    command->footer("Writes the same bytes the window sends (unless --web or --exclude says "
                    "otherwise) and prints\n"
                    "  files=N bytes=N 404=NAME|none collisions=RR:NAME,NAME;...|none\n"
                    "  image N bytes = P % of SIZE; a load writes N pages, S s\n"
                    "where the last name of a collision owns the slot RR. A file that no slot "
                    "reaches is named on stderr with a rename that reaches it. An image larger "
                    "than the EEPROM is not written.");
    command->add_option("ROOT", options->Root, "the site's folder")->required();
    command->add_option("-o,--output", options->Output, "the image file to write")->required();
    AddSiteFlags(*command, options->Site);
    command
        ->add_option("--size", options->EepromSize,
            "the EEPROM's size in bytes (32768, 0x8000 or 32k), which the image must fit; "
            "without it the image is held against 32768 and written however large")
        ->transform(EepromSizeBetween(512, FileDataLimit));
    command->add_flag("--report", options->Report,
        "also print a table of the files: web name, slot, type, bytes stored, bytes saved by "
        "minifying (with --minify) and by gzip, pages and seconds on the line, and which are "
        "unreachable or left out");
    command
        ->add_option("--max-seconds", options->MaxSeconds,
            "fail, writing nothing, when a load of the image would take longer than this on "
            "the line (26.08 ms a page and the probe), as a CI job's budget")
        ->check(SecondsBetween(0.1, 3600));
    AddJsonFlags(*command, options->Json, options->Quiet);
    commands.OnRun(*command, [options, &commands] {
        return WithEvents(commands.Console, options->Json, options->Quiet,
            [&](TConsole& console, TJsonEvents* json) {
                return RunBuild(console, *options, json);
            });
    });
}
