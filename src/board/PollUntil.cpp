#include "board/PollUntil.h"

#include "framework/Exception.h"

#include <algorithm>
#include <cerrno>

bool PollUntil(std::vector<pollfd>& fds, std::chrono::steady_clock::time_point deadline)
{
    const auto now = std::chrono::steady_clock::now();
    deadline = std::min(deadline, now + std::chrono::seconds(1));
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(deadline - now);
    const int ready
        = ::poll(fds.data(), fds.size(), static_cast<int>(std::max<int64_t>(0, wait.count())));
    if (ready < 0 && errno != EINTR)
        throw EOSError("Error: poll failed", errno);
    return ready >= 0;
}
