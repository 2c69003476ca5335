#pragma once

#include "framework/Text.h"

// What a download needs of a serial port. TComm drives a real device; tests
// put a fake behind it so that a 2040-page download runs without a line.
class TSerialPort {
public:
    virtual ~TSerialPort() = default;

    // Changing the name of an open port raises "Port already assigned (open)".
    virtual void SetDeviceName(const Text& name) = 0;
    virtual const Text& DeviceName() const = 0;

    virtual void Open() = 0;
    virtual void Close() noexcept = 0;
    virtual bool Opened() const noexcept = 0;

    // Count written once the bytes have left the output queue, -1 when that
    // wait ran out. Failure to start the write raises.
    virtual int Write(const void* buffer, int count) = 0;
    // Bytes already received, at most count, 0 when none; never waits.
    virtual int Read(void* buffer, int count) = 0;
};
