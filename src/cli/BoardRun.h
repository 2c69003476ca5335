#pragma once

#include "cli/TConsole.h"
#include "virtualboard/TBoardOptions.h"

// Runs the virtual board until a stop signal. It lives on a pseudo-terminal,
// which only Linux has (BoardRunPosix.cpp); on Windows it says so
// (BoardRunWin32.cpp).
int RunBoard(TConsole& console, const TBoardOptions& options);
