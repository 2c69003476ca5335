#pragma once

#include <chrono>
#include <vector>

// One entry of the board's waits: a descriptor (a socket on Windows; below 0
// for none), what to wait for and what came. Our own, so that the loops read
// the same on both systems; PollUntil translates.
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

// One poll() of the board's loops: waits until an entry is ready, deadline
// has come, or a second has gone (so that a loop looks at its clock at least
// that often). False when a signal cut the wait short and nothing was
// reported; raises "Error: poll failed" on any other failure.
bool PollUntil(std::vector<TPollEntry>& fds, std::chrono::steady_clock::time_point deadline);

// How long PollUntil waits at most before deadline.
std::chrono::milliseconds PollWait(std::chrono::steady_clock::time_point deadline);
