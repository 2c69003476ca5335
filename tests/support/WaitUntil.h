#pragma once

#include <chrono>
#include <functional>
#include <thread>

// Whether a condition that another thread or process makes true came true
// within the timeout (generous: tests run under load and sanitizers).
inline bool WaitUntil(const std::function<bool()>& condition,
    std::chrono::milliseconds timeout = std::chrono::seconds(20))
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}
