// The virtual board answers on a pseudo-terminal, which Windows lacks: the
// command is there, so scripts and the manual agree, and says so.

#include "cli/Commands.h"

#include <CLI/CLI.hpp>

void AddBoardCommand(CLI::App& app, TTavoRun& run)
{
    CLI::App* command
        = app.add_subcommand("board", "Stand in for a QV board, on a pseudo-terminal");
    command->footer("Linux only: it needs a pseudo-terminal.");
    command->allow_extras();
    command->callback([&run] {
        run.Console.Error("Error: tavo board needs a pseudo-terminal, which Windows does not "
                          "have; run it on Linux.");
        run.ExitCode = ExitUsage;
    });
}
