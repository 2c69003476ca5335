#pragma once

#include <memory>

// A handle a poll loop waits on beside its sockets, made readable from
// anywhere (a signal handler too) to end the wait at once.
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
