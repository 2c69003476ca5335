// What the serial port does alike on every system; the device's own calls
// are in TCommPosix.cpp and TCommWin32.cpp.

#include "serial/TComm.h"

#include "serial/ECommError.h"
#include "serial/PortErrorDetail.h"

TComm::TComm(TSerialSys& sys)
    : FSys(sys)
{
}

TComm::~TComm()
{
    Close();
}

void TComm::SetDeviceName(const Text& name)
{
    if (name == FDeviceName)
        return;
    if (Opened())
        throw ECommError(TCommFault::PortAssigned, -1);
    FDeviceName = name;
}

// The explanation goes on where the failure arises, so the window and the
// command line say the same.
template <class TAction> auto TComm::Explained(TAction action)
{
    try {
        return action();
    } catch (ECommError& error) {
        try {
            error.SetDetail(CommErrorDetail(error, FDeviceName, Roots));
        } catch (...) {
            // An explanation that cannot be made must not replace the failure.
        }
        throw;
    }
}

void TComm::Open()
{
    Explained([this] { OpenDevice(); });
}

void TComm::OpenDevice()
{
    if (Opened())
        throw ECommError(TCommFault::PortAssigned, -1);
    FDevice = OpenSystemDevice(DeviceName2Path(FDeviceName));
    try {
        SetUp();
    } catch (...) {
        Close();
        throw;
    }
}

void TComm::Close() noexcept
{
    if (!Opened())
        return;
    Release();
    CloseSystemDevice();
    FDevice.reset();
}

int TComm::Write(const void* buffer, int count)
{
    return Explained([&] { return WriteBytes(buffer, count); });
}

int TComm::Read(void* buffer, int count)
{
    return Explained([&] { return ReadBytes(buffer, count); });
}
