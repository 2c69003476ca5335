#pragma once

#include <chrono>
#include <poll.h>
#include <vector>

// One poll() of the board's loops: waits until an entry is ready, deadline
// has come, or a second has gone (so that a loop looks at its clock at least
// that often). False when a signal cut the wait short and nothing was
// reported; raises "Error: poll failed" on any other failure.
bool PollUntil(std::vector<pollfd>& fds, std::chrono::steady_clock::time_point deadline);
