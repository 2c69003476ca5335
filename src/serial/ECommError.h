#pragma once

#include "framework/Exception.h"

// What went wrong in the serial component; each has one fixed text.
enum class TCommFault {
    PortAssigned,
    DeviceAccess,
    InvalidHandle,
    CommTimeouts,
    DataControlBlock,
    Buffers,
    Write,
    Read,
};

const char* CommFaultText(TCommFault fault) noexcept;

// The serial component's failure: the fault's text followed by " (Error: n) ",
// where n is the system's error number, or -1 when no system call failed.
class ECommError : public EOSError {
public:
    ECommError(TCommFault fault, int errorCode)
        : EOSError(CommFaultText(fault), errorCode)
        , FFault(fault)
    {
    }

    // The one place where errno becomes a serial failure; read errno before
    // anything else can change it.
    static ECommError FromErrno(TCommFault fault);

    TCommFault Fault() const noexcept { return FFault; }

private:
    TCommFault FFault;
};
