#pragma once

#include <poll.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <termios.h>

// The system calls TComm makes, each as its POSIX namesake, so tests can show
// what a pseudo-terminal cannot (a queue that never drains, a refused setting).
class TSerialSys {
public:
    virtual ~TSerialSys() = default;

    virtual int Open(const char* path, int flags) = 0;
    virtual int Close(int fd) = 0;
    virtual int Flock(int fd, int operation) = 0;
    virtual int Fstat(int fd, struct stat* info) = 0;
    // The terminal ioctls used take no argument or an int.
    virtual int Ioctl(int fd, unsigned long request, int* arg) = 0;
    virtual int TcGetAttr(int fd, termios* settings) = 0;
    virtual int TcSetAttr(int fd, int when, const termios* settings) = 0;
    virtual int TcFlush(int fd, int queue) = 0;
    virtual ssize_t Read(int fd, void* buffer, size_t count) = 0;
    virtual ssize_t Write(int fd, const void* buffer, size_t count) = 0;
    virtual int Poll(pollfd* fds, nfds_t count, int timeoutMs) = 0;
};

// The real calls. Tests derive from it to change a call or two.
class TPosixSerialSys : public TSerialSys {
public:
    int Open(const char* path, int flags) override;
    int Close(int fd) override;
    int Flock(int fd, int operation) override;
    int Fstat(int fd, struct stat* info) override;
    int Ioctl(int fd, unsigned long request, int* arg) override;
    int TcGetAttr(int fd, termios* settings) override;
    int TcSetAttr(int fd, int when, const termios* settings) override;
    int TcFlush(int fd, int queue) override;
    ssize_t Read(int fd, void* buffer, size_t count) override;
    ssize_t Write(int fd, const void* buffer, size_t count) override;
    int Poll(pollfd* fds, nfds_t count, int timeoutMs) override;
};

// The real calls hold no state, so one instance serves every port.
TSerialSys& PosixSerialSys();
