#include "serial/ECommError.h"

#include <cerrno>

const char* CommFaultText(TCommFault fault) noexcept
{
    switch (fault) {
    case TCommFault::PortAssigned:
        return "Port already assigned (open)";
    case TCommFault::DeviceAccess:
        return "Error accessing specified device";
    case TCommFault::InvalidHandle:
        return "Invalid device handle, access denied";
    case TCommFault::CommTimeouts:
        return "Error updating CommTimeouts";
    case TCommFault::DataControlBlock:
        return "Error updating DataControlBlock";
    case TCommFault::Buffers:
        return "Error initializing Read/Write Buffers";
    case TCommFault::Write:
        return "Write error";
    case TCommFault::Read:
        return "Read error";
    }
    return "Serial port error";
}

ECommError ECommError::FromErrno(TCommFault fault)
{
    return ECommError(fault, errno);
}
