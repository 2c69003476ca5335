#include "serial/TComm.h"

#include "framework/WideTextWin32.h"
#include "serial/ECommError.h"
#include "serial/LineSettingsWin32.h"
#include "serial/QvLine.h"
#include "serial/TCommDeviceWin32.h"
#include "serial/TSerialSysWin32.h"

#include <algorithm>
#include <thread>

namespace {

using TClock = std::chrono::steady_clock;

} // namespace

void TCommDeviceDelete::operator()(TCommDevice* device) const noexcept
{
    delete device;
}

std::unique_ptr<TCommDevice, TCommDeviceDelete> TComm::OpenSystemDevice(const Text& path)
{
    std::unique_ptr<TCommDevice, TCommDeviceDelete> device(new TCommDevice);
    device->Handle = FSys.Open(Widen(path).c_str());
    if (device->Handle == INVALID_HANDLE_VALUE)
        throw ECommError(TCommFault::DeviceAccess, static_cast<int>(FSys.LastError()));
    return device;
}

void TComm::CloseSystemDevice() noexcept
{
    FSys.Close(FDevice->Handle);
}

int TComm::WriteBytes(const void* buffer, int count)
{
    if (!Opened())
        throw ECommError(TCommFault::Write, ERROR_INVALID_HANDLE);
    if (count < 0)
        throw ECommError(TCommFault::Write, ERROR_INVALID_PARAMETER);
    const HANDLE handle = FDevice->Handle;
    const auto deadline = TClock::now() + WriteTimeout;
    // The driver's write timeout is the deadline; set again only when changed.
    if (FDevice->WriteTimeout != WriteTimeout) {
        COMMTIMEOUTS timeouts = LinkTimeouts(WriteTimeout);
        if (!FSys.SetTimeouts(handle, &timeouts))
            throw ECommError(TCommFault::Write, static_cast<int>(FSys.LastError()));
        FDevice->WriteTimeout = WriteTimeout;
    }
    DWORD written = 0;
    if (!FSys.Write(handle, buffer, static_cast<DWORD>(count), &written))
        throw ECommError(TCommFault::Write, static_cast<int>(FSys.LastError()));
    if (written < static_cast<DWORD>(count))
        return -1; // the write timeout ran out: a stalled line
    // Until the output queue is empty, as on the other systems.
    using namespace std::chrono;
    for (;;) {
        DWORD errors = 0;
        COMSTAT status {};
        if (!FSys.Status(handle, &errors, &status))
            throw ECommError(TCommFault::Write, static_cast<int>(FSys.LastError()));
        if (status.cbOutQue == 0)
            return count;
        const auto now = TClock::now();
        if (now >= deadline)
            return -1;
        // About the time the queue takes on the line.
        const auto drain = microseconds(static_cast<long long>(status.cbOutQue)
            * QvProtocol::BitsPerByte * 1'000'000LL / QvProtocol::BaudRate);
        const auto pause = std::clamp<TClock::duration>(drain, milliseconds(1), milliseconds(10));
        std::this_thread::sleep_for(std::min<TClock::duration>(pause, deadline - now));
    }
}

int TComm::ReadBytes(void* buffer, int count)
{
    if (!Opened())
        throw ECommError(TCommFault::Read, ERROR_INVALID_HANDLE);
    if (count < 0)
        throw ECommError(TCommFault::Read, ERROR_INVALID_PARAMETER);
    if (count == 0)
        return 0;
    // The port's timeouts make the read return at once with what has arrived.
    DWORD read = 0;
    if (!FSys.Read(FDevice->Handle, buffer, static_cast<DWORD>(count), &read))
        throw ECommError(TCommFault::Read, static_cast<int>(FSys.LastError()));
    return static_cast<int>(read);
}
