#pragma once

#include <chrono>
#include <windows.h>

// Turns the port's settings into those of the link: binary, 57600 baud, 8
// data bits, no parity, 1 stop bit, no flow control of any kind, DTR and
// RTS held off (many boards reset on them), no character replaced.
void MakeLineSettings(DCB& settings);

// Whether the settings read back hold what was asked, in the fields the link
// depends on. DTR and RTS do not count: some drivers (Wine's on a
// pseudo-terminal, for one) report the lines' state, not the setting.
bool LineSettingsTaken(const DCB& wanted, const DCB& actual);

// Reads return at once with what has arrived; a write gives up after write
// (at least 1 ms), so a stalled line cannot hold the download.
COMMTIMEOUTS LinkTimeouts(std::chrono::milliseconds write);
