#pragma once

#include "framework/Text.h"
#include "serial/ECommError.h"
#include "serial/TPortRoots.h"

// A serial failure on the port named portName in plain words, for below its
// fixed text: which device the name stands for and what the system's answer
// means there (missing, not allowed, held by a program, no serial port,
// gone), with the ports that do exist or the fix. Empty when the fixed text
// says it all. One line.
Text CommErrorDetail(const ECommError& error, const Text& portName, const TPortRoots& roots);
