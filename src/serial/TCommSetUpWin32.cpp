// Open's set-up of the port and Close's undoing of it.

#include "serial/TComm.h"

#include "serial/ECommError.h"
#include "serial/LineSettingsWin32.h"
#include "serial/TCommDeviceWin32.h"
#include "serial/TSerialSysWin32.h"

void TComm::SetUp()
{
    TCommDevice& device = *FDevice;
    const HANDLE handle = device.Handle;
    const auto fail = [this](TCommFault fault) {
        return ECommError(fault, static_cast<int>(FSys.LastError()));
    };
    // Exclusive use came with the open (share mode 0). A file or a pipe
    // opened by a mistyped name is no port.
    if (FSys.FileType(handle) != FILE_TYPE_CHAR)
        throw ECommError(TCommFault::InvalidHandle, -1);

    // CommTimeouts: a read returns at once with what has arrived; a write
    // gives up at WriteTimeout.
    if (!FSys.GetTimeouts(handle, &device.OriginalTimeouts))
        throw fail(TCommFault::CommTimeouts);
    device.TimeoutsChanged = true; // a refused setting may still have taken a part
    COMMTIMEOUTS timeouts = LinkTimeouts(WriteTimeout);
    if (!FSys.SetTimeouts(handle, &timeouts))
        throw fail(TCommFault::CommTimeouts);
    device.WriteTimeout = WriteTimeout;

    // DataControlBlock: the line settings, read back because a driver may
    // take only a part of them.
    DCB settings {};
    settings.DCBlength = sizeof(DCB);
    if (!FSys.GetState(handle, &settings))
        throw fail(TCommFault::DataControlBlock);
    device.Original = settings;
    device.SettingsChanged = true;
    MakeLineSettings(settings);
    if (!FSys.SetState(handle, &settings))
        throw fail(TCommFault::DataControlBlock);
    DCB taken {};
    taken.DCBlength = sizeof(DCB);
    if (!FSys.GetState(handle, &taken))
        throw fail(TCommFault::DataControlBlock);
    if (!LineSettingsTaken(settings, taken))
        throw ECommError(TCommFault::DataControlBlock, -1);

    // Read/Write Buffers: both queues start empty.
    if (!FSys.Purge(handle, PURGE_RXABORT | PURGE_RXCLEAR | PURGE_TXABORT | PURGE_TXCLEAR))
        throw fail(TCommFault::Buffers);
}

// Only what SetUp took, so a port left half set up is given back as found.
void TComm::Release() noexcept
{
    TCommDevice& device = *FDevice;
    const HANDLE handle = device.Handle;
    // Output still queued means a stalled line; otherwise it stays, so a
    // board that reads late still gets the last page.
    DWORD errors = 0;
    COMSTAT status {};
    const bool stalled = FSys.Status(handle, &errors, &status) && status.cbOutQue > 0;
    FSys.Purge(handle,
        stalled ? PURGE_RXABORT | PURGE_RXCLEAR | PURGE_TXABORT | PURGE_TXCLEAR
                : PURGE_RXABORT | PURGE_RXCLEAR);
    if (device.SettingsChanged)
        FSys.SetState(handle, &device.Original);
    if (device.TimeoutsChanged)
        FSys.SetTimeouts(handle, &device.OriginalTimeouts);
    device.SettingsChanged = device.TimeoutsChanged = false;
}
