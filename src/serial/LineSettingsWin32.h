#pragma once

#include <chrono>
#include <windows.h>

// Turns the port's settings into the link's: binary, 57600 baud 8N1, no flow
// control, DTR and RTS held off (many boards reset on them).
void MakeLineSettings(DCB& settings);

// Whether the settings read back hold what the link depends on; DTR and RTS
// do not count, since some drivers report the lines' state.
bool LineSettingsTaken(const DCB& wanted, const DCB& actual);

// Reads return at once with what has arrived; a write gives up after write
// (at least 1 ms), so a stalled line cannot hold the download.
COMMTIMEOUTS LinkTimeouts(std::chrono::milliseconds write);
