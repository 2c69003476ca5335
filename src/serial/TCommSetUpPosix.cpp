// Open's set-up of the device and Close's undoing of it.

#include "serial/TComm.h"

#include "serial/ECommError.h"
#include "serial/LineSettingsPosix.h"
#include "serial/TCommDevicePosix.h"
#include "serial/TSerialSysPosix.h"

#include <cerrno>
#include <sys/file.h>
#include <sys/ioctl.h>

void TComm::SetUp()
{
    TCommDevice& device = *FDevice;
    const int fd = device.Fd;
    // Exclusive: flock keeps out every program that asks for it, root included;
    // TIOCEXCL keeps out the others that are not root. A device that is no
    // terminal has no TIOCEXCL; the steps below tell the user what it is.
    if (FSys.Flock(fd, LOCK_EX | LOCK_NB) != 0)
        throw ECommError::FromErrno(TCommFault::DeviceAccess);
    device.Locked = true;
    if (FSys.Ioctl(fd, TIOCEXCL, nullptr) == 0)
        device.Exclusive = true;
    else if (!NoSuchControl(errno))
        throw ECommError::FromErrno(TCommFault::DeviceAccess);

    struct stat info { };
    if (FSys.Fstat(fd, &info) != 0)
        throw ECommError::FromErrno(TCommFault::InvalidHandle);
    if (!S_ISCHR(info.st_mode))
        throw ECommError(TCommFault::InvalidHandle, -1);

    // Line events are not watched: nobody ever attaches a handler, so a
    // watcher would only be one more thing that can fail.

    // CommTimeouts: a read returns at once with what has arrived (VMIN 0,
    // VTIME 0); writes have no driver limit, Write keeps its own deadline.
    termios settings {};
    if (FSys.TcGetAttr(fd, &settings) != 0)
        throw ECommError::FromErrno(TCommFault::CommTimeouts);
    // Kept for Close: a mistyped name may have opened the user's own terminal.
    device.Original = settings;
    device.SettingsChanged = true; // a refused tcsetattr may still have taken a part
    settings.c_cc[VMIN] = 0;
    settings.c_cc[VTIME] = 0;
    if (FSys.TcSetAttr(fd, TCSANOW, &settings) != 0)
        throw ECommError::FromErrno(TCommFault::CommTimeouts);

    // DataControlBlock: the line settings, read back because tcsetattr
    // succeeds when the driver took any part of them.
    MakeLineSettings(settings);
    if (FSys.TcSetAttr(fd, TCSANOW, &settings) != 0)
        throw ECommError::FromErrno(TCommFault::DataControlBlock);
    termios taken {};
    if (FSys.TcGetAttr(fd, &taken) != 0)
        throw ECommError::FromErrno(TCommFault::DataControlBlock);
    if (!LineSettingsTaken(settings, taken))
        throw ECommError(TCommFault::DataControlBlock, -1);
    // DTR and RTS off: many boards reset on them.
    int lines = TIOCM_DTR | TIOCM_RTS;
    if (FSys.Ioctl(fd, TIOCMBIC, &lines) != 0 && !NoSuchControl(errno))
        throw ECommError::FromErrno(TCommFault::DataControlBlock);

    // Read/Write Buffers: Linux drivers fix their queue sizes; what is left
    // to do is start both queues empty.
    if (FSys.TcFlush(fd, TCIOFLUSH) != 0)
        throw ECommError::FromErrno(TCommFault::Buffers);
}

// Only what SetUp took: a port turned away by another program's lock must
// leave that program's queues, settings and exclusive use alone.
void TComm::Release() noexcept
{
    TCommDevice& device = *FDevice;
    const int fd = device.Fd;
    if (device.Locked) {
        // Output still queued means a stalled line, and close() would wait up
        // to 30 s in the driver for it. Otherwise the output stays: on a
        // pseudo-terminal a flush would drop what the far end has not read.
        int queued = 0;
        const bool stalled = FSys.Ioctl(fd, TIOCOUTQ, &queued) == 0 && queued > 0;
        FSys.TcFlush(fd, stalled ? TCIOFLUSH : TCIFLUSH);
    }
    if (device.SettingsChanged)
        FSys.TcSetAttr(fd, TCSANOW, &device.Original);
    if (device.Exclusive)
        FSys.Ioctl(fd, TIOCNXCL, nullptr);
    if (device.Locked) {
        // Explicitly: a child forked without exec would otherwise keep the lock.
        FSys.Flock(fd, LOCK_UN);
    }
    device.Locked = device.Exclusive = device.SettingsChanged = false;
}
