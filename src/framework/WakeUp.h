#pragma once

#include <memory>

// A handle that a poll loop waits on beside its sockets, made readable from
// anywhere, a signal or console handler included, to end the wait at once:
// a pipe on POSIX; on Windows a loopback datagram socket that sends itself a
// byte, since a socket poll waits on sockets alone.
class TWakeUp {
public:
    // When the system refuses one, Handle() is -1 and a loop sees a stop
    // only at its poll's longest wait.
    TWakeUp();
    ~TWakeUp();
    TWakeUp(const TWakeUp&) = delete;
    TWakeUp& operator=(const TWakeUp&) = delete;

    int Handle() const;
    // Never blocks and keeps errno as it was, so a signal handler may call it.
    void Wake();
    // Reads every wake-up sent so far: the handle is unreadable again.
    void Drain();

private:
    // The system's parts, which each platform's file defines.
    struct TParts;
    std::unique_ptr<TParts> FParts;
};
