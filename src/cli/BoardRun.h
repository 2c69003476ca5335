#pragma once

#include "board/TBoardOptions.h"
#include "cli/TConsole.h"

// Runs the virtual board until a stop signal; Linux only, for its
// pseudo-terminal (Windows says so).
int RunBoard(TConsole& console, const TBoardOptions& options);
