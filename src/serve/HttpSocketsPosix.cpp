#include "serve/HttpSockets.h"

#include "framework/Exception.h"

#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

int OpenListener(const Text& address, int& port)
{
    const Text where = address + ":" + std::to_string(port);
    sockaddr_in local {};
    local.sin_family = AF_INET;
    local.sin_port = htons(static_cast<uint16_t>(port));
    if (::inet_pton(AF_INET, address.c_str(), &local.sin_addr) != 1)
        throw Exception("Error: Not an IPv4 address: " + address);

    const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    const int on = 1;
    socklen_t length = sizeof local;
    if (listener < 0 || ::setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) != 0
        || ::bind(listener, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0
        || ::listen(listener, SOMAXCONN) != 0
        || ::getsockname(listener, reinterpret_cast<sockaddr*>(&local), &length) != 0) {
        const int error = errno;
        if (listener >= 0)
            ::close(listener);
        ThrowExplained(EOSError("Error: Cannot serve HTTP on " + where, error),
            error != EADDRINUSE ? Text()
                                : "Port " + std::to_string(port) + " on " + address
                    + " is in use by another program. Give another port with --http PORT, or "
                      "--http 0 for any free one.");
    }
    port = ntohs(local.sin_port);
    return listener;
}

int AcceptWaiting(int listener)
{
    return ::accept4(listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
}

bool SendSome(int handle, const Text& bytes, size_t& sent)
{
    while (sent < bytes.size()) {
        const ssize_t n = ::send(handle, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno == EAGAIN)
            return true;
        if (n <= 0)
            return false;
        sent += static_cast<size_t>(n);
    }
    return true;
}

ptrdiff_t Receive(int handle, char* buffer, size_t size)
{
    const ssize_t n = ::recv(handle, buffer, size, 0);
    if (n > 0)
        return n;
    return n < 0 && (errno == EAGAIN || errno == EINTR) ? 0 : -1;
}

void CloseSocket(int handle)
{
    ::close(handle);
}

void EndSending(int handle)
{
    ::shutdown(handle, SHUT_WR);
}
