// The preview's web side and folder watch have no Windows parts yet: the
// command is there, so scripts and the manual agree, and says so.

#include "cli/Commands.h"

#include <CLI/CLI.hpp>

void AddPreviewCommand(CLI::App& app, TTavoRun& run)
{
    CLI::App* command = app.add_subcommand(
        "preview", "Serve a folder as a board loaded with it would, rebuilt as it changes");
    command->footer("Linux only for now.");
    command->allow_extras();
    command->callback([&run] {
        run.Console.Error("Error: tavo preview does not run on Windows yet; run it on Linux.");
        run.ExitCode = ExitUsage;
    });
}
