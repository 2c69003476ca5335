#include "cli/TavoMain.h"

#include "cli/Commands.h"
#include "framework/TemporaryCleanup.h"

#include <CLI/CLI.hpp>

namespace {

// CLI11 reports a word it does not know only as something left over: a
// misspelt command as "A subcommand is required", an unknown option as "not
// expected". Names what was not understood, or gives nothing to keep
// CLI11's own message.
Text UnknownArgument(const CLI::App& app, const CLI::ParseError& error)
{
    const std::vector<CLI::App*> commands = app.get_subcommands();
    // Left over before the command is the program's; after it, the command's.
    Text program = "tavo";
    std::vector<std::string> extras = app.remaining();
    if (extras.empty() && !commands.empty()) {
        program += " " + commands.front()->get_name();
        extras = commands.front()->remaining();
    }
    if (extras.empty())
        return {};
    const Text& first = extras.front();
    const bool isOption = first.size() > 1 && first[0] == '-';
    const bool missing = dynamic_cast<const CLI::RequiredError*>(&error) != nullptr;
    if (!missing && !dynamic_cast<const CLI::ExtrasError*>(&error))
        return {};
    // A misspelt option often leaves a required one missing (-0 for -o): the
    // misspelling is what to mend.
    if (isOption)
        return program + ": unknown option \"" + first + "\"";
    if (missing && commands.empty())
        return "tavo: unknown command \"" + first + "\"";
    return {};
}

} // namespace

std::unique_ptr<CLI::App> MakeTavoApp(TTavoRun& run)
{
    auto app = std::make_unique<CLI::App>(
        "Loads a small web site into the EEPROM of a QV web-server board, "
        "shows what an image holds, and stands in for a board.",
        "tavo");
    app->set_version_flag("--version", TAVO_VERSION);
    app->require_subcommand(1);
    AddScanCommand(*app, run);
    AddBuildCommand(*app, run);
    AddSendCommand(*app, run);
    AddDumpCommand(*app, run);
    AddBoardCommand(*app, run);
    AddPortsCommand(*app, run);
    AddPreviewCommand(*app, run);
    AddVerifyCommand(*app, run);
    return app;
}

int TavoMain(int argc, const char* const* argv, TConsole& console)
{
    // A build stopped mid-write must not leave its temporary for the next scan.
    const TTemporaryCleanup cleanup;
    TTavoRun run { console };
    const std::unique_ptr<CLI::App> app = MakeTavoApp(run);
    try {
        app->parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        const Text unknown = UnknownArgument(*app, e);
        if (unknown.empty())
            // Help and version come here too, with status 0.
            return app->exit(e, console.Out(), console.Err()) == 0 ? ExitSuccess : ExitUsage;
        console.Error(unknown + "\nRun with --help for more information.");
        return ExitUsage;
    }
    return run.ExitCode;
}
