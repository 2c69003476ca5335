// Open's set-up of the device and Close's undoing of it.

#include "download/TComm.h"

#include "download/ECommError.h"
#include "download/LineSettings.h"

#include <cerrno>
#include <sys/file.h>
#include <sys/ioctl.h>

void TComm::SetUp()
{
    // Exclusive: flock keeps out every program that asks for it, root included;
    // TIOCEXCL keeps out the others that are not root. A device that is no
    // terminal has no TIOCEXCL; the steps below tell the user what it is.
    if (FSys.Flock(FFd, LOCK_EX | LOCK_NB) != 0)
        throw ECommError::FromErrno(TCommFault::DeviceAccess);
    FLocked = true;
    if (FSys.Ioctl(FFd, TIOCEXCL, nullptr) == 0)
        FExclusive = true;
    else if (!NoSuchControl(errno))
        throw ECommError::FromErrno(TCommFault::DeviceAccess);

    struct stat info { };
    if (FSys.Fstat(FFd, &info) != 0)
        throw ECommError::FromErrno(TCommFault::InvalidHandle);
    if (!S_ISCHR(info.st_mode))
        throw ECommError(TCommFault::InvalidHandle, -1);

    // Line events are not watched: nobody ever attaches a handler, so a
    // watcher would only be one more thing that can fail.

    // CommTimeouts: a read returns at once with what has arrived (VMIN 0,
    // VTIME 0); writes have no driver limit, Write keeps its own deadline.
    termios settings {};
    if (FSys.TcGetAttr(FFd, &settings) != 0)
        throw ECommError::FromErrno(TCommFault::CommTimeouts);
    // Kept for Close: a mistyped name may have opened the user's own terminal.
    FOriginal = settings;
    FSettingsChanged = true; // a refused tcsetattr may still have taken a part
    settings.c_cc[VMIN] = 0;
    settings.c_cc[VTIME] = 0;
    if (FSys.TcSetAttr(FFd, TCSANOW, &settings) != 0)
        throw ECommError::FromErrno(TCommFault::CommTimeouts);

    // DataControlBlock: the line settings, read back because tcsetattr
    // succeeds when the driver took any part of them.
    MakeLineSettings(settings);
    if (FSys.TcSetAttr(FFd, TCSANOW, &settings) != 0)
        throw ECommError::FromErrno(TCommFault::DataControlBlock);
    termios taken {};
    if (FSys.TcGetAttr(FFd, &taken) != 0)
        throw ECommError::FromErrno(TCommFault::DataControlBlock);
    if (!LineSettingsTaken(settings, taken))
        throw ECommError(TCommFault::DataControlBlock, -1);
    // DTR and RTS off: many boards reset on them.
    int lines = TIOCM_DTR | TIOCM_RTS;
    if (FSys.Ioctl(FFd, TIOCMBIC, &lines) != 0 && !NoSuchControl(errno))
        throw ECommError::FromErrno(TCommFault::DataControlBlock);

    // Read/Write Buffers: Linux drivers fix their queue sizes; what is left
    // to do is start both queues empty.
    if (FSys.TcFlush(FFd, TCIOFLUSH) != 0)
        throw ECommError::FromErrno(TCommFault::Buffers);
}

// Only what SetUp took: a port turned away by another program's lock must
// leave that program's queues, settings and exclusive use alone.
void TComm::Release() noexcept
{
    if (FLocked) {
        // Output still queued means a stalled line, and close() would wait up
        // to 30 s in the driver for it. Otherwise the output stays: on a
        // pseudo-terminal a flush would drop what the far end has not read.
        int queued = 0;
        const bool stalled = FSys.Ioctl(FFd, TIOCOUTQ, &queued) == 0 && queued > 0;
        FSys.TcFlush(FFd, stalled ? TCIOFLUSH : TCIFLUSH);
    }
    if (FSettingsChanged)
        FSys.TcSetAttr(FFd, TCSANOW, &FOriginal);
    if (FExclusive)
        FSys.Ioctl(FFd, TIOCNXCL, nullptr);
    if (FLocked) {
        // Explicitly: a child forked without exec would otherwise keep the lock.
        FSys.Flock(FFd, LOCK_UN);
    }
    FLocked = FExclusive = FSettingsChanged = false;
}
