#pragma once

#include "serial/LineSpeedPosix.h"

#include <termios.h>

// Turns the device's settings into the link's: raw, 57600 baud 8N1, no flow
// control, modem lines ignored, reads that return at once.
void MakeLineSettings(termios& settings);

// Whether the settings read back hold what the link depends on (drivers
// differ in the rest).
bool LineSettingsTaken(const termios& wanted, const termios& actual);
