#include "serial/TComm.h"

#include "serial/ECommError.h"
#include "serial/QvLine.h"
#include "serial/TCommDevicePosix.h"
#include "serial/TSerialSysPosix.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <thread>

namespace {

using TClock = std::chrono::steady_clock;

int MillisecondsUntil(TClock::time_point deadline)
{
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - TClock::now());
    return static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
}

// Until the driver takes more bytes; false when the deadline came first.
bool WaitWritable(TSerialSys& sys, int fd, TClock::time_point deadline)
{
    for (;;) {
        pollfd wanted { fd, POLLOUT, 0 };
        const int ready = sys.Poll(&wanted, 1, MillisecondsUntil(deadline));
        if (ready > 0)
            return true; // POLLERR and POLLHUP too: the next write tells what happened
        if (ready < 0 && errno != EINTR)
            throw ECommError::FromErrno(TCommFault::Write);
        if (TClock::now() >= deadline)
            return false;
    }
}

// Until the output queue is empty; false when the deadline came first.
bool WaitSent(TSerialSys& sys, int fd, TClock::time_point deadline)
{
    using namespace std::chrono;
    for (;;) {
        int queued = 0;
        if (sys.Ioctl(fd, TIOCOUTQ, &queued) != 0) {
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
        const auto drain = microseconds(static_cast<long long>(queued) * QvProtocol::BitsPerByte
            * 1'000'000LL / QvProtocol::BaudRate);
        const auto pause = std::clamp<TClock::duration>(drain, microseconds(200), milliseconds(10));
        std::this_thread::sleep_for(std::min<TClock::duration>(pause, deadline - now));
    }
}

} // namespace

TSerialSys& SystemSerialSys()
{
    return PosixSerialSys();
}

void TCommDeviceDelete::operator()(TCommDevice* device) const noexcept
{
    delete device;
}

std::unique_ptr<TCommDevice, TCommDeviceDelete> TComm::OpenSystemDevice(const Text& path)
{
    std::unique_ptr<TCommDevice, TCommDeviceDelete> device(new TCommDevice);
    // Non-blocking: the open must not wait for a carrier, and reads return at once.
    device->Fd = FSys.Open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (device->Fd < 0)
        throw ECommError::FromErrno(TCommFault::DeviceAccess);
    return device;
}

void TComm::CloseSystemDevice() noexcept
{
    FSys.Close(FDevice->Fd); // never retried: Linux frees the descriptor even on EINTR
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
        const ssize_t n
            = FSys.Write(FDevice->Fd, bytes + written, static_cast<size_t>(count - written));
        if (n > 0) {
            written += static_cast<int>(n);
            continue;
        }
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
            throw ECommError::FromErrno(TCommFault::Write);
        const bool interrupted = n < 0 && errno == EINTR;
        if (TClock::now() >= deadline)
            return -1;
        if (!interrupted && !WaitWritable(FSys, FDevice->Fd, deadline))
            return -1;
    }
    return WaitSent(FSys, FDevice->Fd, deadline) ? count : -1;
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
        const ssize_t n = FSys.Read(FDevice->Fd, buffer, static_cast<size_t>(count));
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
