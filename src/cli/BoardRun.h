#pragma once

#include "cli/TConsole.h"
#include "virtualboard/TBoardOptions.h"

// Runs the virtual board until a stop signal; Linux only, for its
// pseudo-terminal (Windows says so).
int RunBoard(TConsole& console, const TBoardOptions& options);
