// What the serial port does alike on every system; the device's own calls
// are in TCommPosix.cpp and TCommWin32.cpp.

#include "download/TComm.h"

#include "download/ECommError.h"
#include "download/PortErrorDetail.h"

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

int TComm::Write(const void* buffer, int count)
{
    return Explained([&] { return WriteBytes(buffer, count); });
}

int TComm::Read(void* buffer, int count)
{
    return Explained([&] { return ReadBytes(buffer, count); });
}
