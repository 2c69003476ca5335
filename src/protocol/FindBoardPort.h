#pragma once

#include "framework/Text.h"
#include "serial/TPortRoots.h"

#include <functional>

class TSerialPort;

// The port name that stands for "whichever port the board is on".
constexpr const char* AutoPortName = "auto";

// Looks for the board on the free USB serial ports this user may open, one
// at a time through port (opened, probed and closed again), and returns the
// device of the one that answers; running virtual boards are tried only when
// no real board answers. Ports in use are never touched. No
// answer, or answers on several ports, raise an "Error: " exception whose
// explanation lists what was tried and what was left alone.
Text FindBoardPort(
    const TPortRoots& roots, TSerialPort& port, const std::function<void(int)>& sleep);

// portName itself, or for AutoPortName the device FindBoardPort finds.
Text ResolvePortName(const Text& portName, const TPortRoots& roots, TSerialPort& port,
    const std::function<void(int)>& sleep);
