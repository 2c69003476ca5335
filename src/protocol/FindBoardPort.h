#pragma once

#include "framework/Text.h"
#include "serial/TPortRoots.h"

#include <functional>

class TSerialPort;

// The port name that stands for "whichever port the board is on".
constexpr const char* AutoPortName = "auto";

// The device of the free USB serial port or running virtual board where a
// board answers the probe; none or several raise, listing what was tried.
Text FindBoardPort(
    const TPortRoots& roots, TSerialPort& port, const std::function<void(int)>& sleep);

// portName itself, or for AutoPortName the device FindBoardPort finds.
Text ResolvePortName(const Text& portName, const TPortRoots& roots, TSerialPort& port,
    const std::function<void(int)>& sleep);
