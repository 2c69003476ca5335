#pragma once

#include "framework/Text.h"
#include "serial/PortName.h"
#include "serial/TPortRoots.h"
#include "serial/TSerialPort.h"

#include <chrono>
#include <memory>

// This system's calls for a serial port and what an open port took of its
// device: the build picks one of each.
class TSerialSys;
struct TCommDevice;
// Deletes a TCommDevice where its system's type is known.
struct TCommDeviceDelete {
    void operator()(TCommDevice* device) const noexcept;
};

// The real calls of this system; they hold no state, so one serves every port.
TSerialSys& SystemSerialSys();

// The serial port: opens a device exclusively at 57600 baud 8N1, raising
// ECommError; Close gives the device back as it was found. One thread only.
class TComm : public TSerialPort {
public:
    explicit TComm(TSerialSys& sys = SystemSerialSys());
    ~TComm() override;
    TComm(const TComm&) = delete;
    TComm& operator=(const TComm&) = delete;

    void SetDeviceName(const Text& name) override;
    const Text& DeviceName() const override { return FDeviceName; }

    void Open() override;
    void Close() noexcept override;
    bool Opened() const noexcept override { return FDevice != nullptr; }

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
    // The system's open and close of the device itself.
    std::unique_ptr<TCommDevice, TCommDeviceDelete> OpenSystemDevice(const Text& path);
    void CloseSystemDevice() noexcept;
    void SetUp();
    void Release() noexcept;
    int WriteBytes(const void* buffer, int count);
    int ReadBytes(void* buffer, int count);
    template <class TAction> auto Explained(TAction action);

    TSerialSys& FSys;
    Text FDeviceName { "Com2" };
    std::unique_ptr<TCommDevice, TCommDeviceDelete> FDevice; // none while closed
};
