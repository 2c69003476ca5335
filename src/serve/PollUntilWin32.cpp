#include "serve/PollUntil.h"

#include "framework/Exception.h"
#include "framework/Sleep.h"
#include "framework/WinsockWin32.h"

#include <winsock2.h>

namespace {

short ToWindows(short events)
{
    return static_cast<short>(
        ((events & PollIn) ? POLLRDNORM : 0) | ((events & PollOut) ? POLLWRNORM : 0));
}

short FromWindows(short events)
{
    return static_cast<short>(((events & (POLLRDNORM | POLLRDBAND)) ? PollIn : 0)
        | ((events & POLLWRNORM) ? PollOut : 0) | ((events & POLLERR) ? PollErr : 0)
        | ((events & POLLHUP) ? PollHup : 0) | ((events & POLLNVAL) ? PollNval : 0));
}

} // namespace

bool PollUntil(std::vector<TPollEntry>& fds, std::chrono::steady_clock::time_point deadline)
{
    StartWinsock();
    // WSAPoll takes sockets only, and no entry to skip: those below 0 stay out.
    std::vector<WSAPOLLFD> polled;
    std::vector<size_t> at;
    for (size_t i = 0; i < fds.size(); ++i) {
        fds[i].revents = 0;
        if (fds[i].fd >= 0) {
            polled.push_back({ static_cast<SOCKET>(fds[i].fd), ToWindows(fds[i].events), 0 });
            at.push_back(i);
        }
    }
    const int wait = static_cast<int>(PollWait(deadline).count());
    if (polled.empty()) {
        // WSAPoll refuses an empty set.
        SleepMilliseconds(wait);
        return true;
    }
    const int ready = ::WSAPoll(polled.data(), static_cast<ULONG>(polled.size()), wait);
    if (ready == SOCKET_ERROR)
        throw Exception("Error: poll failed (Error: " + std::to_string(::WSAGetLastError()) + ")");
    for (size_t i = 0; i < polled.size(); ++i)
        fds[at[i]].revents = FromWindows(polled[i].revents);
    return true;
}
