#pragma once

#include "download/TSerialPort.h"
#include "download/TSerialSys.h"
#include "framework/Text.h"

#include <chrono>
#include <termios.h>

// The serial port of the window: opens a terminal device exclusively, raw,
// at 57600 baud 8N1 without flow control, DTR and RTS held off. Failures
// raise ECommError. Not for use from two threads at once.
class TComm : public TSerialPort {
public:
    explicit TComm(TSerialSys& sys = PosixSerialSys());
    ~TComm() override;
    TComm(const TComm&) = delete;
    TComm& operator=(const TComm&) = delete;

    void SetDeviceName(const Text& name) override;
    const Text& DeviceName() const override { return FDeviceName; }

    void Open() override;
    void Close() noexcept override;
    bool Opened() const noexcept override { return FFd >= 0; }

    int Write(const void* buffer, int count) override;
    int Read(void* buffer, int count) override;

    // The longest a Write waits for its bytes to leave the output queue.
    std::chrono::milliseconds WriteTimeout { 1000 };
    // Read never waits for data; this only bounds retries of an interrupted read.
    std::chrono::milliseconds ReadTimeout { 1000 };

private:
    void SetUp();
    bool WaitWritable(std::chrono::steady_clock::time_point deadline);
    bool WaitSent(std::chrono::steady_clock::time_point deadline);

    TSerialSys& FSys;
    Text FDeviceName { "Com2" };
    int FFd = -1;
};

// The device a port name opens: "Com1".."Com999" (any case, as Windows takes
// them) are /dev/ttyS0..; a name starting with "/" is a path used as is;
// any other name is looked up under /dev.
Text DeviceName2Path(const Text& name);

// Turns settings read from the device into those of the link: raw, 57600
// baud, 8 data bits, no parity, 1 stop bit, no flow control, receiver on,
// modem lines ignored, reads that return at once.
void MakeLineSettings(termios& settings);

// Whether the settings read back hold what was asked. Only the fields the link
// depends on count, since drivers differ in the rest (a pseudo-terminal, for
// one, forces CREAD and 8 bits without parity).
bool LineSettingsTaken(const termios& wanted, const termios& actual);
