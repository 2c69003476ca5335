#include "serve/PollUntil.h"

#include "framework/Exception.h"

#include <cerrno>
#include <poll.h>

static_assert(PollIn == POLLIN && PollOut == POLLOUT && PollErr == POLLERR && PollHup == POLLHUP
    && PollNval == POLLNVAL);

bool PollUntil(std::vector<TPollEntry>& fds, std::chrono::steady_clock::time_point deadline)
{
    std::vector<pollfd> polled;
    polled.reserve(fds.size());
    for (const TPollEntry& entry : fds)
        polled.push_back({ entry.fd, entry.events, 0 });
    const int ready
        = ::poll(polled.data(), polled.size(), static_cast<int>(PollWait(deadline).count()));
    if (ready < 0 && errno != EINTR)
        throw EOSError("Error: poll failed", errno);
    for (size_t i = 0; i < fds.size(); ++i)
        fds[i].revents = ready > 0 ? polled[i].revents : short(0);
    return ready >= 0;
}
