#pragma once

#include "cli/TConsole.h"
#include "load/PerBoard.h"
#include "serial/TPortRoots.h"

#include <functional>
#include <memory>

// The one board of a send that gets values of its own: its port as the port
// list knows it, what it got, and the plan that gives it them.
struct TOwnLoad {
    TPerBoard* Boards = nullptr;
    TSerialPortInfo Port;
    TBoardValues Values;
    std::unique_ptr<TOwnPlan> Plan;
};

// The port as the port list knows it (its adapter, for {serial}), under the
// name given.
TSerialPortInfo KnownPort(const Text& portName, const TPortRoots& roots);

// mode, or with the board's own values the mode that gives them; taken is
// called once the board has them.
TSendMode OwnMode(TOwnLoad* own, const TSendMode& mode, const std::function<void()>& taken = {});

// "/dev/ttyUSB3: unit 00417 loaded", for a board that got values.
void SayOwnValues(TConsole& console, const TOwnLoad* own, const Text& portName, bool complete);
