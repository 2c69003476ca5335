#include "serve/PollUntil.h"

#include <algorithm>

std::chrono::milliseconds PollWait(std::chrono::steady_clock::time_point deadline)
{
    const auto now = std::chrono::steady_clock::now();
    deadline = std::min(deadline, now + std::chrono::seconds(1));
    return std::max(
        std::chrono::milliseconds(0), std::chrono::ceil<std::chrono::milliseconds>(deadline - now));
}
