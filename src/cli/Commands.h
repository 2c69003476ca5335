#pragma once

#include "cli/TConsole.h"
#include "framework/Text.h"
#include "serial/TPortRoots.h"

#include <functional>

namespace CLI {
class App;
}

// Exit statuses: success, failure, and a command line that does not parse.
constexpr int ExitSuccess = 0;
constexpr int ExitFailure = 1;
constexpr int ExitUsage = 2;

// The program's commands as they are added, and the one the command line
// chose.
class TCommands {
public:
    explicit TCommands(TConsole& console, TPortRoots roots = {});

    // Makes command run body when the command line names it.
    void OnRun(CLI::App& command, std::function<int()> body);
    // Runs the command the parsed line chose and returns its exit status.
    int RunChosen();

    TConsole& Console;
    const TPortRoots Roots;

private:
    std::function<int()> FChosen;
};

// Each adds its subcommand to the program; it writes to commands.Console.
void AddScanCommand(CLI::App& app, TCommands& commands);
void AddBuildCommand(CLI::App& app, TCommands& commands);
void AddSendCommand(CLI::App& app, TCommands& commands);
void AddDumpCommand(CLI::App& app, TCommands& commands);
void AddBoardCommand(CLI::App& app, TCommands& commands);
void AddPortsCommand(CLI::App& app, TCommands& commands);
void AddBoardsCommand(CLI::App& app, TCommands& commands);
void AddPreviewCommand(CLI::App& app, TCommands& commands);
void AddVerifyCommand(CLI::App& app, TCommands& commands);
void AddStationCommand(CLI::App& app, TCommands& commands);

// Runs a command; an exception that escapes it is printed on the error
// stream with the text the window shows, and gives ExitFailure.
int RunReporting(TConsole& console, const std::function<int()>& command);
