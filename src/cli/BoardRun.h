#pragma once

#include "cli/TConsole.h"
#include "framework/Text.h"

#include <cstdint>
#include <optional>

struct TBoardOptions {
    std::optional<int64_t> Size; // none: the default, or the --eeprom file's size
    Text EepromFile;
    std::optional<int> HttpPort;
    Text Bind = "127.0.0.1";
    Text Link;
    double Timeout = 5;
    bool Quiet = false;
};

// Runs the virtual board until a stop signal. It lives on a pseudo-terminal,
// which only Linux has (BoardRunPosix.cpp); on Windows it says so
// (BoardRunWin32.cpp).
int RunBoard(TConsole& console, const TBoardOptions& options);
