#pragma once

#include "serial/TPortRoots.h"
#include "support/TRunResult.h"

#include <vector>

// Runs tavo's command line in this process, as RunTavo runs the program, and
// gives the same status, stdout and stderr; neither stream is a terminal.
// For what a process alone shows (signals, a terminal, the installed layout)
// run the program instead.
TRunResult RunTavoHere(const std::vector<Text>& args);
// The same with the system's ports read below roots, as the program reads
// them below $TAVO_SYSTEM_ROOT.
TRunResult RunTavoHere(const std::vector<Text>& args, const TPortRoots& roots);
