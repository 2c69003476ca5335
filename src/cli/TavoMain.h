#pragma once

#include <memory>

namespace CLI {
class App;
}

// The whole command line: parses argv, runs the one command it names and
// returns the exit status. main() is this call alone, and tests call it
// in-process.
int TavoMain(int argc, const char* const* argv);

// The program's commands and options, unparsed; a command that runs puts its
// exit status in exitCode. Tests walk it to check the manual.
std::unique_ptr<CLI::App> MakeTavoApp(int& exitCode);
