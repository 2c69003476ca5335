#pragma once

#include "framework/Text.h"
#include "serial/TSerialSysPosix.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <map>
#include <set>
#include <sys/ioctl.h>
#include <thread>
#include <vector>

// The real calls, on a fake board's line or any device, with one call or
// another made to fail, to stall or to report a queue that never drains;
// every call noted in order.

inline Text IoctlName(unsigned long request)
{
    switch (request) {
    case TIOCEXCL:
        return "ioctl TIOCEXCL";
    case TIOCNXCL:
        return "ioctl TIOCNXCL";
    case TIOCMBIC:
        return "ioctl TIOCMBIC";
    case TIOCOUTQ:
        return "ioctl TIOCOUTQ";
    default:
        return "ioctl other";
    }
}

class TScriptedSys : public TPosixSerialSys {
public:
    enum class TWrites { Real, OneByteEach, Stalled, Interrupted };

    struct TCall {
        Text Name;
        int Arg;
    };

    // Call number Occurrence (from 1) of Name fails with Error.
    struct TFailure {
        Text Name;
        int Occurrence;
        int Error;
    };

    std::vector<TFailure> Failures;
    // How settings read back after the first read differ from the device's.
    void (*AlterReadBack)(termios&) = nullptr;
    // What TIOCOUTQ reports, one entry a call, the last one for ever; the
    // device's answer when empty.
    std::vector<int> Queue;
    TWrites Writes = TWrites::Real;
    // Reads interrupted before one gets through; below 0, all of them.
    int ReadInterruptions = 0;
    // When not 0, every read fails with it.
    int ReadError = 0;

    std::vector<TCall> Calls;
    std::set<int> OpenDescriptors;

    int Open(const char* path, int flags) override
    {
        if (Failed("open", 0))
            return -1;
        const int fd = TPosixSerialSys::Open(path, flags);
        if (fd >= 0)
            OpenDescriptors.insert(fd);
        return fd;
    }
    int Close(int fd) override
    {
        Failed("close", 0);
        OpenDescriptors.erase(fd);
        return TPosixSerialSys::Close(fd);
    }
    int Flock(int fd, int operation) override
    {
        return Failed("flock", operation) ? -1 : TPosixSerialSys::Flock(fd, operation);
    }
    int Fstat(int fd, struct stat* info) override
    {
        return Failed("fstat", 0) ? -1 : TPosixSerialSys::Fstat(fd, info);
    }
    int Ioctl(int fd, unsigned long request, int* arg) override
    {
        if (Failed(IoctlName(request), arg ? *arg : 0))
            return -1;
        if (request == TIOCOUTQ && !Queue.empty()) {
            *arg = Queue.front();
            if (Queue.size() > 1)
                Queue.erase(Queue.begin());
            return 0;
        }
        return TPosixSerialSys::Ioctl(fd, request, arg);
    }
    int TcGetAttr(int fd, termios* settings) override
    {
        if (Failed("tcgetattr", 0))
            return -1;
        const int result = TPosixSerialSys::TcGetAttr(fd, settings);
        if (AlterReadBack && FCounts["tcgetattr"] > 1)
            AlterReadBack(*settings);
        return result;
    }
    int TcSetAttr(int fd, int when, const termios* settings) override
    {
        return Failed("tcsetattr", 0) ? -1 : TPosixSerialSys::TcSetAttr(fd, when, settings);
    }
    int TcFlush(int fd, int queue) override
    {
        return Failed("tcflush", queue) ? -1 : TPosixSerialSys::TcFlush(fd, queue);
    }
    ssize_t Read(int fd, void* buffer, size_t count) override
    {
        if (Failed("read", 0))
            return -1;
        if (ReadError != 0) {
            errno = ReadError;
            return -1;
        }
        if (ReadInterruptions != 0) {
            ReadInterruptions -= ReadInterruptions > 0 ? 1 : 0; // below 0: for ever
            errno = EINTR;
            return -1;
        }
        return TPosixSerialSys::Read(fd, buffer, count);
    }
    ssize_t Write(int fd, const void* buffer, size_t count) override
    {
        if (Failed("write", 0))
            return -1;
        switch (Writes) {
        case TWrites::OneByteEach:
            return TPosixSerialSys::Write(fd, buffer, std::min<size_t>(count, 1));
        case TWrites::Stalled:
            errno = EAGAIN;
            return -1;
        case TWrites::Interrupted:
            errno = EINTR;
            return -1;
        case TWrites::Real:
            break;
        }
        return TPosixSerialSys::Write(fd, buffer, count);
    }
    int Poll(pollfd* fds, nfds_t count, int timeoutMs) override
    {
        if (Writes == TWrites::Stalled) { // the driver never takes more
            std::this_thread::sleep_for(std::chrono::milliseconds(timeoutMs));
            return 0;
        }
        return TPosixSerialSys::Poll(fds, count, timeoutMs);
    }

    bool Called(const Text& name, int arg) const
    {
        return std::any_of(Calls.begin(), Calls.end(),
            [&](const TCall& call) { return call.Name == name && call.Arg == arg; });
    }
    // The names of the calls from call number from on.
    std::vector<Text> NamesFrom(std::size_t from) const
    {
        std::vector<Text> names;
        for (std::size_t i = from; i < Calls.size(); ++i)
            names.push_back(Calls[i].Name);
        return names;
    }
    std::size_t IndexOf(const Text& name, std::size_t from = 0) const
    {
        for (std::size_t i = from; i < Calls.size(); ++i)
            if (Calls[i].Name == name)
                return i;
        return Calls.size();
    }

private:
    bool Failed(const Text& name, int arg)
    {
        Calls.push_back({ name, arg });
        const int occurrence = ++FCounts[name];
        for (const TFailure& failure : Failures)
            if (failure.Name == name && failure.Occurrence == occurrence) {
                errno = failure.Error;
                return true;
            }
        return false;
    }

    std::map<Text, int> FCounts;
};
