#pragma once

#include <memory>

class TConsole;
struct TPortRoots;

namespace CLI {
class App;
}

// The whole command line: parses argv, runs the command it names and
// returns the exit status; tests call it in-process.
int TavoMain(int argc, const char* const* argv, TConsole& console);
// The same with the system's ports read below roots (a test's fake tree).
int TavoMain(int argc, const char* const* argv, TConsole& console, const TPortRoots& roots);

class TCommands;
// The program's commands and options, unparsed; parsing chooses the one that
// commands.RunChosen() runs. Tests walk it to check the manual.
std::unique_ptr<CLI::App> MakeTavoApp(TCommands& commands);
