#include "cli/TavoMain.h"

#include "cli/Commands.h"

#include <CLI/CLI.hpp>

int TavoMain(int argc, const char* const* argv)
{
    CLI::App app("Loads a small web site into the EEPROM of a QV web-server board, "
                 "shows what an image holds, and stands in for a board.",
        "tavo");
    app.set_version_flag("--version", TAVO_VERSION);
    app.require_subcommand(1);

    int exitCode = ExitSuccess;
    AddScanCommand(app, exitCode);
    AddBuildCommand(app, exitCode);
    AddSendCommand(app, exitCode);
    AddDumpCommand(app, exitCode);
    AddBoardCommand(app, exitCode);
    AddPortsCommand(app, exitCode);
    AddPreviewCommand(app, exitCode);
    AddVerifyCommand(app, exitCode);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // Help and version come here too, with status 0.
        return app.exit(e) == 0 ? ExitSuccess : ExitUsage;
    }
    return exitCode;
}
