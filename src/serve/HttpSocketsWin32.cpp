// The web side's sockets on Winsock. Handles stay ints, as on Linux: a
// SOCKET is a kernel handle value, small enough for one.

#include "serve/HttpSockets.h"

#include "framework/Exception.h"
#include "framework/WinsockWin32.h"

#include <algorithm>
#include <winsock2.h>
#include <ws2tcpip.h>

namespace {

SOCKET AsSocket(int handle)
{
    return static_cast<SOCKET>(handle);
}

} // namespace

int OpenListener(const Text& address, int& port)
{
    StartWinsock();
    const Text where = address + ":" + std::to_string(port);
    sockaddr_in local {};
    local.sin_family = AF_INET;
    local.sin_port = ::htons(static_cast<u_short>(port));
    if (::inet_pton(AF_INET, address.c_str(), &local.sin_addr) != 1)
        throw Exception("Error: Not an IPv4 address: " + address);

    const SOCKET listener = ::WSASocketW(AF_INET, SOCK_STREAM, IPPROTO_TCP, nullptr, 0,
        WSA_FLAG_OVERLAPPED | WSA_FLAG_NO_HANDLE_INHERIT);
    // Exclusive: Windows' SO_REUSEADDR would let a second server take the
    // same port and split the connections with us.
    const BOOL on = TRUE;
    int length = sizeof local;
    if (listener == INVALID_SOCKET
        || ::setsockopt(listener, SOL_SOCKET, SO_EXCLUSIVEADDRUSE,
               reinterpret_cast<const char*>(&on), sizeof on)
            != 0
        || ::bind(listener, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0
        || ::listen(listener, SOMAXCONN) != 0
        || ::getsockname(listener, reinterpret_cast<sockaddr*>(&local), &length) != 0
        || !MakeNonBlocking(listener)) {
        const int error = ::WSAGetLastError();
        if (listener != INVALID_SOCKET)
            ::closesocket(listener);
        ThrowExplained(EOSError("Error: Cannot serve HTTP on " + where, error),
            error != WSAEADDRINUSE && error != WSAEACCES
                ? Text()
                : "Port " + std::to_string(port) + " on " + address
                    + " is in use by another program. Give another port with --http PORT, or "
                      "--http 0 for any free one.");
    }
    port = ::ntohs(local.sin_port);
    return static_cast<int>(listener);
}

int AcceptWaiting(int listener)
{
    const SOCKET client = ::accept(AsSocket(listener), nullptr, nullptr);
    if (client == INVALID_SOCKET)
        return -1;
    // Accepted sockets take the listener's mode on Winsock; said again to be sure.
    MakeNonBlocking(client);
    return static_cast<int>(client);
}

bool SendSome(int handle, const Text& bytes, size_t& sent)
{
    while (sent < bytes.size()) {
        const size_t chunk = std::min<size_t>(bytes.size() - sent, 1 << 20);
        const int n = ::send(AsSocket(handle), bytes.data() + sent, static_cast<int>(chunk), 0);
        if (n == SOCKET_ERROR && ::WSAGetLastError() == WSAEWOULDBLOCK)
            return true;
        if (n <= 0)
            return false;
        sent += static_cast<size_t>(n);
    }
    return true;
}

ptrdiff_t Receive(int handle, char* buffer, size_t size)
{
    const int n
        = ::recv(AsSocket(handle), buffer, static_cast<int>(std::min<size_t>(size, 1 << 20)), 0);
    if (n > 0)
        return n;
    return n == SOCKET_ERROR && ::WSAGetLastError() == WSAEWOULDBLOCK ? 0 : -1;
}

void CloseSocket(int handle)
{
    ::closesocket(AsSocket(handle));
}

void EndSending(int handle)
{
    ::shutdown(AsSocket(handle), SD_SEND);
}
