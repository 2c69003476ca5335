#include "download/TComm.h"

#include "download/ECommError.h"
#include "download/PortErrorDetail.h"
#include "download/QvProtocol.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <thread>

namespace {

using TClock = std::chrono::steady_clock;

// Devices without the control asked for (a pseudo-terminal has no modem lines).
bool NoSuchControl(int error)
{
    return error == ENOTTY || error == EINVAL;
}

int MillisecondsUntil(TClock::time_point deadline)
{
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - TClock::now());
    return static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
}

} // namespace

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
    // Non-blocking: the open must not wait for a carrier, and reads return at once.
    const Text path = DeviceName2Path(FDeviceName);
    FFd = FSys.Open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (FFd < 0)
        throw ECommError::FromErrno(TCommFault::DeviceAccess);
    try {
        SetUp();
    } catch (...) {
        Close();
        throw;
    }
}

void TComm::SetUp()
{
    // Exclusive: flock keeps out every program that asks for it, root included;
    // TIOCEXCL keeps out the others that are not root. A device that is no
    // terminal has no TIOCEXCL; the steps below tell the user what it is.
    if (FSys.Flock(FFd, LOCK_EX | LOCK_NB) != 0)
        throw ECommError::FromErrno(TCommFault::DeviceAccess);
    if (FSys.Ioctl(FFd, TIOCEXCL, nullptr) != 0 && !NoSuchControl(errno))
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

void TComm::Close() noexcept
{
    if (FFd < 0)
        return;
    // Unsent output first, or close() waits up to 30 s in the driver on a stalled line.
    FSys.TcFlush(FFd, TCIOFLUSH);
    FSys.Ioctl(FFd, TIOCNXCL, nullptr);
    // Explicitly: a child forked without exec would otherwise keep the lock.
    FSys.Flock(FFd, LOCK_UN);
    FSys.Close(FFd); // never retried: Linux frees the descriptor even on EINTR
    FFd = -1;
}

int TComm::Write(const void* buffer, int count)
{
    return Explained([&] { return WriteBytes(buffer, count); });
}

int TComm::WriteBytes(const void* buffer, int count)
{
    if (!Opened())
        throw ECommError(TCommFault::Write, EBADF);
    if (count < 0)
        throw ECommError(TCommFault::Write, EINVAL);
    const auto deadline = TClock::now() + WriteTimeout;
    const auto* bytes = static_cast<const unsigned char*>(buffer);
    int written = 0;
    while (written < count) {
        const ssize_t n = FSys.Write(FFd, bytes + written, static_cast<size_t>(count - written));
        if (n > 0) {
            written += static_cast<int>(n);
            continue;
        }
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
            throw ECommError::FromErrno(TCommFault::Write);
        const bool interrupted = n < 0 && errno == EINTR;
        if (TClock::now() >= deadline)
            return -1;
        if (!interrupted && !WaitWritable(deadline))
            return -1;
    }
    return WaitSent(deadline) ? count : -1;
}

// Until the driver takes more bytes; false when the deadline came first.
bool TComm::WaitWritable(TClock::time_point deadline)
{
    for (;;) {
        pollfd wanted { FFd, POLLOUT, 0 };
        const int ready = FSys.Poll(&wanted, 1, MillisecondsUntil(deadline));
        if (ready > 0)
            return true; // POLLERR and POLLHUP too: the next write tells what happened
        if (ready < 0 && errno != EINTR)
            throw ECommError::FromErrno(TCommFault::Write);
        if (TClock::now() >= deadline)
            return false;
    }
}

// Until the output queue is empty; false when the deadline came first.
bool TComm::WaitSent(TClock::time_point deadline)
{
    using namespace std::chrono;
    for (;;) {
        int queued = 0;
        if (FSys.Ioctl(FFd, TIOCOUTQ, &queued) != 0) {
            if (errno == EINTR)
                continue;
            if (NoSuchControl(errno))
                return true; // no queue to watch: the driver has the bytes
            throw ECommError::FromErrno(TCommFault::Write);
        }
        if (queued <= 0)
            return true;
        const auto now = TClock::now();
        if (now >= deadline)
            return false;
        // About the time the queue takes on the line.
        const auto drain
            = microseconds(queued * QvProtocol::BitsPerByte * 1'000'000LL / QvProtocol::BaudRate);
        const auto pause = std::clamp<TClock::duration>(drain, microseconds(200), milliseconds(10));
        std::this_thread::sleep_for(std::min<TClock::duration>(pause, deadline - now));
    }
}

int TComm::Read(void* buffer, int count)
{
    return Explained([&] { return ReadBytes(buffer, count); });
}

int TComm::ReadBytes(void* buffer, int count)
{
    if (!Opened())
        throw ECommError(TCommFault::Read, EBADF);
    if (count < 0)
        throw ECommError(TCommFault::Read, EINVAL);
    if (count == 0)
        return 0;
    const auto deadline = TClock::now() + ReadTimeout;
    for (;;) {
        const ssize_t n = FSys.Read(FFd, buffer, static_cast<size_t>(count));
        if (n >= 0)
            return static_cast<int>(n);
        if (errno == EAGAIN || errno == EWOULDBLOCK)
            return 0;
        if (errno != EINTR)
            throw ECommError::FromErrno(TCommFault::Read);
        if (TClock::now() >= deadline)
            return -1;
    }
}
