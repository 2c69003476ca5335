#pragma once

#include "framework/Text.h"

#include <chrono>
#include <cstddef>
#include <cstdint>

// The web client's few socket calls; HttpClientSocketPosix.cpp and
// HttpClientSocketWin32.cpp make them on each system.
class THttpClientSocket {
public:
    using TClock = std::chrono::steady_clock;

    THttpClientSocket();
    ~THttpClientSocket();
    THttpClientSocket(const THttpClientSocket&) = delete;
    THttpClientSocket& operator=(const THttpClientSocket&) = delete;

    // Connects to the first of host's addresses that takes the connection by
    // deadline; empty when connected, else why not.
    Text Connect(const Text& host, const Text& port, TClock::time_point deadline);

    enum class TResult { Done, Again, Closed, Reset, Failed };
    // Sends what the socket takes of size bytes; done says how many.
    TResult Send(const char* bytes, size_t size, size_t& done);
    // Reads what has come, up to size bytes; done says how many.
    TResult Receive(char* buffer, size_t size, size_t& done);
    // Until the socket can send (or receive); false when the deadline came first.
    bool Wait(bool sending, TClock::time_point deadline);

private:
    std::intptr_t FHandle = -1;
};
