#pragma once

#include "framework/Text.h"
#include "serial/ECommError.h"
#include "serial/TPortRoots.h"

// A serial failure in one line of plain words, for below its fixed text:
// what the name stands for and what went wrong; empty when nothing to add.
Text CommErrorDetail(const ECommError& error, const Text& portName, const TPortRoots& roots);

// Whether the failure is another program holding the port (another station,
// a terminal): the port is theirs, and nothing was written to it.
bool PortHeldElsewhere(int errorCode);
