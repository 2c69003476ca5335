#pragma once

#include <chrono>
#include <windows.h>

// What an open TComm took of its port, and so gives back on Close: the
// port's own line settings and timeouts.
struct TCommDevice {
    HANDLE Handle = INVALID_HANDLE_VALUE;
    bool SettingsChanged = false;
    bool TimeoutsChanged = false;
    DCB Original {};
    COMMTIMEOUTS OriginalTimeouts {};
    std::chrono::milliseconds WriteTimeout {}; // the one the port has now
};
