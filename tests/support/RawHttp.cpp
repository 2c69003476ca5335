#include "support/RawHttp.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

int ConnectLocal(int port)
{
    const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in to {};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<uint16_t>(port));
    ::inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
    if (s >= 0 && ::connect(s, reinterpret_cast<sockaddr*>(&to), sizeof to) == 0)
        return s;
    if (s >= 0)
        ::close(s);
    return -1;
}

std::vector<int> ConnectMany(int port, size_t count)
{
    std::vector<int> sockets;
    while (sockets.size() < count) {
        sockets.push_back(ConnectLocal(port));
        if (sockets.back() < 0) {
            sockets.pop_back();
            for (const int s : sockets)
                ::close(s);
            return {};
        }
    }
    return sockets;
}

bool SendAll(int socket, const Text& request)
{
    size_t sent = 0;
    while (sent < request.size()) {
        const ssize_t n
            = ::send(socket, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        sent += static_cast<size_t>(n);
    }
    return true;
}

Text ReadToEnd(int socket, std::chrono::milliseconds timeout)
{
    Text answer;
    pollfd fd { socket, POLLIN, 0 };
    char buffer[4096];
    while (::poll(&fd, 1, static_cast<int>(timeout.count())) == 1) {
        const ssize_t n = ::recv(socket, buffer, sizeof buffer, 0);
        if (n <= 0)
            break;
        answer.append(buffer, static_cast<size_t>(n));
    }
    ::close(socket);
    return answer;
}

Text LocalHost(int port)
{
    return "Host: 127.0.0.1:" + std::to_string(port) + "\r\n";
}

Text Exchange(int port, const Text& request)
{
    const int s = ConnectLocal(port);
    if (s < 0 || !SendAll(s, request))
        return "(no connection)";
    return ReadToEnd(s);
}
