#include "load/HttpClientSocket.h"

#include <algorithm>
#include <cerrno>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int Fd(std::intptr_t handle)
{
    return static_cast<int>(handle);
}

} // namespace

THttpClientSocket::THttpClientSocket() = default;

THttpClientSocket::~THttpClientSocket()
{
    if (FHandle >= 0)
        ::close(Fd(FHandle));
}

Text THttpClientSocket::Connect(const Text& host, const Text& port, TClock::time_point deadline)
{
    addrinfo hints {};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (::getaddrinfo(host.c_str(), port.c_str(), &hints, &found) != 0 || !found)
        return "Couldn't resolve host name";
    bool timedOut = false;
    for (const addrinfo* a = found; a && FHandle < 0; a = a->ai_next) {
        const int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (fd < 0)
            continue;
        FHandle = fd;
        int error = 0;
        socklen_t size = sizeof error;
        const bool started = ::connect(fd, a->ai_addr, a->ai_addrlen) == 0 || errno == EINPROGRESS;
        if (started && !Wait(true, deadline))
            timedOut = TClock::now() >= deadline;
        else if (started && ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0
            && error == 0)
            break;
        ::close(fd);
        FHandle = -1;
    }
    ::freeaddrinfo(found);
    if (FHandle >= 0)
        return {};
    return timedOut ? "Timeout was reached" : "Couldn't connect to server";
}

THttpClientSocket::TResult THttpClientSocket::Send(const char* bytes, size_t size, size_t& done)
{
    done = 0;
    const ssize_t n = ::send(Fd(FHandle), bytes, size, MSG_NOSIGNAL);
    if (n >= 0) {
        done = static_cast<size_t>(n);
        return TResult::Done;
    }
    return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR ? TResult::Again
                                                                     : TResult::Failed;
}

THttpClientSocket::TResult THttpClientSocket::Receive(char* buffer, size_t size, size_t& done)
{
    done = 0;
    const ssize_t n = ::recv(Fd(FHandle), buffer, size, 0);
    if (n > 0) {
        done = static_cast<size_t>(n);
        return TResult::Done;
    }
    if (n == 0)
        return TResult::Closed;
    if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)
        return TResult::Again;
    return errno == ECONNRESET ? TResult::Reset : TResult::Failed;
}

bool THttpClientSocket::Wait(bool sending, TClock::time_point deadline)
{
    for (;;) {
        const auto left
            = std::chrono::ceil<std::chrono::milliseconds>(deadline - TClock::now()).count();
        if (left <= 0)
            return false;
        pollfd wanted { Fd(FHandle), static_cast<short>(sending ? POLLOUT : POLLIN), 0 };
        const int ready = ::poll(&wanted, 1, static_cast<int>(std::min<long long>(left, 60'000)));
        if (ready > 0)
            return true; // errors too: the next call tells what happened
        if (ready < 0 && errno != EINTR)
            return true;
    }
}
