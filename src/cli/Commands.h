#pragma once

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

// Each adds its subcommand to the program; when the subcommand runs, its
// exit status goes to exitCode.
void AddScanCommand(CLI::App& app, int& exitCode);
void AddBuildCommand(CLI::App& app, int& exitCode);
void AddSendCommand(CLI::App& app, int& exitCode);
void AddDumpCommand(CLI::App& app, int& exitCode);
void AddBoardCommand(CLI::App& app, int& exitCode);
void AddPortsCommand(CLI::App& app, int& exitCode);

// Where the port commands look at the system: the real roots, or for tests
// the sys, dev and proc folders below $TAVO_SYSTEM_ROOT.
TPortRoots PortRoots();
void AddPreviewCommand(CLI::App& app, int& exitCode);
void AddVerifyCommand(CLI::App& app, int& exitCode);

// Runs a command; an exception that escapes it is printed on stderr with the
// text the window shows, and gives ExitFailure.
int RunReporting(const std::function<int()>& command);

// Prints a message line on stderr, after what stdout holds so far.
void PrintError(const Text& text);
// Prints a result line on stdout; the caller flushes when a reader waits on it.
void PrintLine(const Text& text);
