#pragma once

#include "framework/Text.h"

#include <chrono>
#include <sys/types.h>

// Another program holding a serial device open: a child running "sleep" with
// a new pseudo-terminal's device as its stdin, killed and reaped when the
// object goes. The test keeps no descriptor of that device itself.
class THoldingProcess {
public:
    THoldingProcess();
    ~THoldingProcess();
    THoldingProcess(const THoldingProcess&) = delete;
    THoldingProcess& operator=(const THoldingProcess&) = delete;

    const Text& Device() const { return FDevice; }
    pid_t Pid() const { return FPid; }

    // Whether the child runs "sleep" (rather than still being a copy of the
    // test) within the timeout.
    bool WaitRunning(std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;

private:
    int FMaster = -1;
    pid_t FPid = -1;
    Text FDevice;
};
