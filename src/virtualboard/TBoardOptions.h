#pragma once

#include "framework/Text.h"

#include <cstdint>
#include <optional>

// What a virtual board is asked to be: "tavo board"'s options.
struct TBoardOptions {
    std::optional<int64_t> Size {}; // none: the default, or the EEPROM file's size
    Text EepromFile {}; // empty: the EEPROM is kept in memory only
    std::optional<int> HttpPort {}; // none: no web side; 0: any free port
    Text Bind = "127.0.0.1";
    Text Link {}; // empty: no link to the device
    Text Registry {}; // the folder where running boards register; empty: not registered
    double Timeout = 5; // seconds a web client has for its request and for the response
    bool Quiet = false; // no log at all
};
