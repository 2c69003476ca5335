/*
 * Serves scripted replies on a loopback port from one thread. The constructor opens the listener
 * and then starts the loop, which accepts a client, reads its request head, runs the script on the
 * socket and closes it before accepting the next. Scripts can call the two free functions on that
 * socket.
 */
#include "support/TScriptedWeb.h"

#include "support/RawHttp.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int Listen(int& port)
{
    const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in at {};
    at.sin_family = AF_INET;
    ::inet_pton(AF_INET, "127.0.0.1", &at.sin_addr);
    socklen_t size = sizeof at;
    // Port 0 lets the system choose, so getsockname is needed to learn the number.
    if (s < 0 || ::bind(s, reinterpret_cast<sockaddr*>(&at), sizeof at) != 0 || ::listen(s, 8) != 0
        || ::getsockname(s, reinterpret_cast<sockaddr*>(&at), &size) != 0) {
        if (s >= 0)
            ::close(s);
        return -1;
    }
    port = ntohs(at.sin_port);
    return s;
}

// The path of "GET /path HTTP/1.1", once the whole head has come.
Text RequestPath(int socket)
{
    Text head;
    char buffer[1024];
    pollfd fd { socket, POLLIN, 0 };
    // Each wait lasts up to 5 s; after a timeout or a closed connection, whatever has come is
    // parsed.
    while (head.find("\r\n\r\n") == Text::npos && ::poll(&fd, 1, 5000) == 1) {
        const ssize_t n = ::recv(socket, buffer, sizeof buffer, 0);
        if (n <= 0)
            break;
        head.append(buffer, static_cast<size_t>(n));
    }
    // For "GET /a HTTP/1.1" start is 3 and end is 6, so two characters from 4 give "/a".
    const size_t start = head.find(' ');
    const size_t end = head.find(' ', start + 1);
    return start == Text::npos || end == Text::npos ? Text()
                                                    : head.substr(start + 1, end - start - 1);
}

} // namespace

TScriptedWeb::TScriptedWeb(TScript script)
    : FScript(std::move(script))
    , FListener(Listen(FPort))
    , FLoop([this](int stopHandle) { Loop(stopHandle); })
{
}

TScriptedWeb::~TScriptedWeb()
{
    // Joins the loop first, so the listener is not closed while it is being polled.
    FLoop.Stop();
    if (FListener >= 0)
        ::close(FListener);
}

void TScriptedWeb::Loop(int stopHandle)
{
    pollfd fds[2] = { { stopHandle, POLLIN, 0 }, { FListener, POLLIN, 0 } };
    while (FListener >= 0 && ::poll(fds, 2, -1) > 0 && !(fds[0].revents & POLLIN)) {
        const int client = ::accept4(FListener, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0)
            continue;
        FScript(RequestPath(client), client);
        ::close(client);
    }
}

void SendEndlessly(int socket, const Text& head, char fill)
{
    const Text chunk(64 * 1024, fill);
    if (SendAll(socket, head))
        while (SendAll(socket, chunk)) { }
}

void ResetConnection(int socket)
{
    // A linger of zero seconds makes the later close send a reset; the socket stays open here.
    const linger reset { 1, 0 };
    ::setsockopt(socket, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
}
