#pragma once

#include "support/TRunResult.h"

#include <vector>

// Runs tavo's command line in this process, as RunTavo runs the program, and
// gives the same status, stdout and stderr; neither stream is a terminal.
// For what a process alone shows (signals, a terminal, the environment, the
// installed layout) run the program instead.
TRunResult RunTavoHere(const std::vector<Text>& args);
