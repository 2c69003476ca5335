#include "serial/TSerialSysPosix.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <unistd.h>

int TPosixSerialSys::Open(const char* path, int flags)
{
    return ::open(path, flags);
}

int TPosixSerialSys::Close(int fd)
{
    return ::close(fd);
}

int TPosixSerialSys::Flock(int fd, int operation)
{
    return ::flock(fd, operation);
}

int TPosixSerialSys::Fstat(int fd, struct stat* info)
{
    return ::fstat(fd, info);
}

int TPosixSerialSys::Ioctl(int fd, unsigned long request, int* arg)
{
    return ::ioctl(fd, request, arg);
}

int TPosixSerialSys::TcGetAttr(int fd, termios* settings)
{
    return ::tcgetattr(fd, settings);
}

int TPosixSerialSys::TcSetAttr(int fd, int when, const termios* settings)
{
    return ::tcsetattr(fd, when, settings);
}

int TPosixSerialSys::TcFlush(int fd, int queue)
{
    return ::tcflush(fd, queue);
}

ssize_t TPosixSerialSys::Read(int fd, void* buffer, size_t count)
{
    return ::read(fd, buffer, count);
}

ssize_t TPosixSerialSys::Write(int fd, const void* buffer, size_t count)
{
    return ::write(fd, buffer, count);
}

int TPosixSerialSys::Poll(pollfd* fds, nfds_t count, int timeoutMs)
{
    return ::poll(fds, count, timeoutMs);
}

TSerialSys& PosixSerialSys()
{
    static TPosixSerialSys sys;
    return sys;
}
