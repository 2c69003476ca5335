#pragma once

#include "download/LineSettings.h"
#include "download/PortName.h"
#include "download/TPortRoots.h"
#include "download/TSerialPort.h"
#include "download/TSerialSys.h"
#include "framework/Text.h"

#include <chrono>
#include <termios.h>

// The serial port of the window: opens a terminal device exclusively, raw,
// at 57600 baud 8N1 without flow control, DTR and RTS held off. Failures
// raise ECommError, with an explanation in plain words where the system's
// number alone would puzzle a user. Close gives the device back as it was
// found: its own line settings, unlocked, shared. Not for use from two
// threads at once.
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
    // Where the explanations look for the ports that exist and who holds one.
    TPortRoots Roots;

private:
    void OpenDevice();
    void SetUp();
    void Release() noexcept;
    static bool NoSuchControl(int error);
    int WriteBytes(const void* buffer, int count);
    int ReadBytes(void* buffer, int count);
    template <class TAction> auto Explained(TAction action);
    bool WaitWritable(std::chrono::steady_clock::time_point deadline);
    bool WaitSent(std::chrono::steady_clock::time_point deadline);

    TSerialSys& FSys;
    Text FDeviceName { "Com2" };
    int FFd = -1;
    // What this port took of the device, and so gives back on Close: a
    // device that another program holds stays as that program set it.
    bool FLocked = false;
    bool FExclusive = false;
    bool FSettingsChanged = false;
    termios FOriginal {};
};
