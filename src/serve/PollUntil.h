#pragma once

#include <chrono>
#include <vector>

// One entry of the board's waits, our own so the loops read the same on both
// systems (below 0: none).
struct TPollEntry {
    int fd;
    short events;
    short revents;
};
constexpr short PollIn = 0x1;
constexpr short PollOut = 0x4;
constexpr short PollErr = 0x8;
constexpr short PollHup = 0x10;
constexpr short PollNval = 0x20;

// One poll() of the board's loops, at most a second so a loop sees its clock;
// false when a signal cut it short, raising on other failures.
bool PollUntil(std::vector<TPollEntry>& fds, std::chrono::steady_clock::time_point deadline);

// How long PollUntil waits at most before deadline.
std::chrono::milliseconds PollWait(std::chrono::steady_clock::time_point deadline);
