#pragma once

#include "framework/Text.h"
#include "support/TLoopThread.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>

class THttpServer;

// A web side served on a thread of its own, as the board's loop serves it,
// for tests and benchmarks that play its clients on plain sockets. Stops
// and joins when the object goes.
class THttpThread {
public:
    // On 127.0.0.1, any free port; answer and isStream (may be empty: no
    // event streams) as THttpServer takes them.
    THttpThread(std::chrono::milliseconds timeout, std::function<Text(const Text&)> answer,
        std::function<bool(const Text&)> isStream = {});
    ~THttpThread();
    THttpThread(const THttpThread&) = delete;
    THttpThread& operator=(const THttpThread&) = delete;

    int Port() const { return FPort; }
    // The most connections the server held at once so far.
    size_t PeakConnections() const { return FPeak; }
    // How many connections' heads the server has begun to read, as of its
    // last round.
    size_t HeadsBegun() const { return FBegun; }

private:
    void Loop(int stopHandle);

    std::unique_ptr<THttpServer> FServer;
    int FPort = 0;
    std::atomic<size_t> FPeak { 0 };
    std::atomic<size_t> FBegun { 0 };
    TLoopThread FLoop; // last: it stops before the rest goes
};
