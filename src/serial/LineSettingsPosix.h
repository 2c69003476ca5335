#pragma once

#include "serial/LineSpeedPosix.h"

#include <termios.h>

// Turns settings read from the device into those of the link: raw, 57600
// baud, 8 data bits, no parity, 1 stop bit, no flow control, receiver on,
// modem lines ignored, reads that return at once.
void MakeLineSettings(termios& settings);

// Whether the settings read back hold what was asked. Only the fields the link
// depends on count, since drivers differ in the rest (a pseudo-terminal, for
// one, forces CREAD and 8 bits without parity).
bool LineSettingsTaken(const termios& wanted, const termios& actual);
