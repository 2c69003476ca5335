#pragma once

#include "cli/TConsole.h"
#include "download/TPortRoots.h"
#include "framework/Text.h"

#include <functional>

namespace CLI {
class App;
}

// Exit statuses: success, failure, and a command line that does not parse.
constexpr int ExitSuccess = 0;
constexpr int ExitFailure = 1;
constexpr int ExitUsage = 2;

// One run of the program: where it writes, and the exit status of the
// command that ran.
struct TTavoRun {
    TConsole& Console;
    // Where the port commands look at the system.
    TPortRoots Roots {};
    int ExitCode = ExitSuccess;
};

// Each adds its subcommand to the program; when the subcommand runs, it
// writes to run.Console and puts its exit status in run.ExitCode.
void AddScanCommand(CLI::App& app, TTavoRun& run);
void AddBuildCommand(CLI::App& app, TTavoRun& run);
void AddSendCommand(CLI::App& app, TTavoRun& run);
void AddDumpCommand(CLI::App& app, TTavoRun& run);
void AddBoardCommand(CLI::App& app, TTavoRun& run);
void AddPortsCommand(CLI::App& app, TTavoRun& run);
void AddBoardsCommand(CLI::App& app, TTavoRun& run);
void AddPreviewCommand(CLI::App& app, TTavoRun& run);
void AddVerifyCommand(CLI::App& app, TTavoRun& run);

// Runs a command; an exception that escapes it is printed on the error
// stream with the text the window shows, and gives ExitFailure.
int RunReporting(TConsole& console, const std::function<int()>& command);
