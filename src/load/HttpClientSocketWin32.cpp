#include "load/HttpClientSocket.h"

#include "framework/WinsockWin32.h"

#include <winsock2.h>
#include <ws2tcpip.h>

namespace {

SOCKET Handle(std::intptr_t handle)
{
    return static_cast<SOCKET>(handle);
}

bool Connected(SOCKET handle)
{
    int error = 0;
    int size = sizeof error;
    getsockopt(handle, SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&error), &size);
    return error == 0;
}

} // namespace

THttpClientSocket::THttpClientSocket()
{
    StartWinsock();
}

THttpClientSocket::~THttpClientSocket()
{
    if (FHandle != -1)
        closesocket(Handle(FHandle));
}

Text THttpClientSocket::Connect(const Text& host, const Text& port, TClock::time_point deadline)
{
    addrinfo hints {};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), port.c_str(), &hints, &found) != 0 || !found)
        return "Couldn't resolve host name";
    bool timedOut = false;
    for (const addrinfo* a = found; a && FHandle == -1; a = a->ai_next) {
        const SOCKET handle = ::socket(a->ai_family, a->ai_socktype, a->ai_protocol);
        if (handle == INVALID_SOCKET)
            continue;
        FHandle = static_cast<std::intptr_t>(handle);
        u_long nonBlocking = 1;
        ioctlsocket(handle, static_cast<long>(FIONBIO), &nonBlocking);
        const bool started = connect(handle, a->ai_addr, static_cast<int>(a->ai_addrlen)) == 0
            || WSAGetLastError() == WSAEWOULDBLOCK;
        if (started && !Wait(true, deadline))
            timedOut = TClock::now() >= deadline;
        else if (started && Connected(handle))
            break;
        closesocket(handle);
        FHandle = -1;
    }
    freeaddrinfo(found);
    if (FHandle != -1)
        return {};
    return timedOut ? "Timeout was reached" : "Couldn't connect to server";
}

THttpClientSocket::TResult THttpClientSocket::Send(const char* bytes, size_t size, size_t& done)
{
    done = 0;
    const int n = send(Handle(FHandle), bytes, static_cast<int>(size), 0);
    if (n >= 0) {
        done = static_cast<size_t>(n);
        return TResult::Done;
    }
    return WSAGetLastError() == WSAEWOULDBLOCK ? TResult::Again : TResult::Failed;
}

THttpClientSocket::TResult THttpClientSocket::Receive(char* buffer, size_t size, size_t& done)
{
    done = 0;
    const int n = recv(Handle(FHandle), buffer, static_cast<int>(size), 0);
    if (n > 0) {
        done = static_cast<size_t>(n);
        return TResult::Done;
    }
    if (n == 0)
        return TResult::Closed;
    const int error = WSAGetLastError();
    if (error == WSAEWOULDBLOCK)
        return TResult::Again;
    return error == WSAECONNRESET || error == WSAECONNABORTED ? TResult::Reset : TResult::Failed;
}

bool THttpClientSocket::Wait(bool sending, TClock::time_point deadline)
{
    const auto left
        = std::chrono::duration_cast<std::chrono::microseconds>(deadline - TClock::now());
    if (left.count() <= 0)
        return false;
    fd_set ready;
    FD_ZERO(&ready);
    FD_SET(Handle(FHandle), &ready);
    fd_set failed = ready;
    timeval wait { static_cast<long>(left.count() / 1'000'000),
        static_cast<long>(left.count() % 1'000'000) };
    // select, not WSAPoll: WSAPoll missed failed connects on older Windows.
    return select(0, sending ? nullptr : &ready, sending ? &ready : nullptr, &failed, &wait) > 0;
}
