#include "board/THttpServer.h"

#include "board/BoardResponse.h"
#include "framework/Exception.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// How long a finished connection may take to send its last bytes, read
// while closing so that unread input does not reset the response away.
constexpr std::chrono::milliseconds Linger(1000);

} // namespace

THttpServer::THttpServer(const Text& address, int port, std::chrono::milliseconds timeout,
    std::function<Text(const Text& head)> answer, std::function<void(const Text&)> log)
    : FAddress(address)
    , FTimeout(timeout)
    , FAnswer(std::move(answer))
    , FLog(std::move(log))
{
    const Text where = address + ":" + std::to_string(port);
    sockaddr_in local {};
    local.sin_family = AF_INET;
    local.sin_port = htons(static_cast<uint16_t>(port));
    if (::inet_pton(AF_INET, address.c_str(), &local.sin_addr) != 1)
        throw Exception("Error: Not an IPv4 address: " + address);

    FListener = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    const int on = 1;
    socklen_t length = sizeof local;
    if (FListener < 0 || ::setsockopt(FListener, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) != 0
        || ::bind(FListener, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0
        || ::listen(FListener, SOMAXCONN) != 0
        || ::getsockname(FListener, reinterpret_cast<sockaddr*>(&local), &length) != 0) {
        const int error = errno;
        if (FListener >= 0)
            ::close(FListener);
        ThrowExplained(EOSError("Error: Cannot serve HTTP on " + where, error),
            error != EADDRINUSE ? Text()
                                : "Port " + std::to_string(port) + " on " + address
                    + " is in use by another program. Give another port with --http PORT, or "
                      "--http 0 for any free one.");
    }
    FPort = ntohs(local.sin_port);
}

Text THttpServer::Url(const Text& path) const
{
    return "http://" + FAddress + ":" + std::to_string(FPort) + path;
}

THttpServer::~THttpServer()
{
    for (const TClient& client : FClients)
        ::close(client.Handle);
    ::close(FListener);
}

void THttpServer::AddPollFds(std::vector<pollfd>& fds) const
{
    fds.push_back({ FClients.size() < MaxClients ? FListener : -1, POLLIN, 0 });
    for (const TClient& client : FClients)
        fds.push_back({ client.Handle,
            static_cast<short>(client.Stage == TStage::Writing ? POLLOUT : POLLIN), 0 });
}

THttpServer::TClock::time_point THttpServer::NextDeadline() const
{
    auto next = TClock::time_point::max();
    for (const TClient& client : FClients)
        next = std::min(next, client.Deadline);
    return next;
}

void THttpServer::Service(std::span<const pollfd> fds)
{
    const auto now = TClock::now();
    // Connections first, by their entries; those accepted below have none yet.
    // The finished ones go, the others close up in place.
    size_t kept = 0;
    for (size_t i = 0; i < FClients.size(); ++i) {
        TClient& client = FClients[i];
        const short events = i + 1 < fds.size() ? fds[i + 1].revents : 0;
        if (!Serve(client, events, now))
            ::close(client.Handle);
        else if (kept++ != i)
            FClients[kept - 1] = std::move(client);
    }
    FClients.erase(FClients.begin() + static_cast<std::ptrdiff_t>(kept), FClients.end());
    if (!fds.empty() && (fds[0].revents & POLLIN))
        Accept();
}

void THttpServer::Accept()
{
    while (FClients.size() < MaxClients) {
        const int handle = ::accept4(FListener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (handle < 0)
            return;
        FClients.push_back({ handle, TStage::Reading, {}, {}, 0, TClock::now() + FTimeout });
    }
}

bool THttpServer::Serve(TClient& client, short events, TClock::time_point now)
{
    switch (client.Stage) {
    case TStage::Reading: {
        if (events & (POLLIN | POLLHUP | POLLERR)) {
            char buffer[4096];
            const ssize_t n = ::recv(client.Handle, buffer, sizeof buffer, 0);
            if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR))
                return false; // gone before it asked anything
            if (n > 0) {
                const auto state = client.Head.Feed(buffer, static_cast<size_t>(n));
                if (state == TRequestHead::TState::Complete) {
                    Respond(client, FAnswer(client.Head.Bytes()), now);
                    return Flush(client, now);
                }
                if (state == TRequestHead::TState::TooLong) {
                    FLog("http: 400, request head over " + std::to_string(TRequestHead::Limit)
                        + " bytes");
                    Respond(client, BadRequestResponse(), now);
                    return Flush(client, now);
                }
            }
        }
        if (now >= client.Deadline) {
            if (client.Head.Bytes().empty())
                return false; // idle: a browser's spare connection, closed quietly
            FLog("http: 408, request head not complete in time");
            Respond(client, RequestTimeoutResponse(), now);
            return Flush(client, now);
        }
        return true;
    }
    case TStage::Writing:
        if (events & (POLLOUT | POLLHUP | POLLERR))
            return Flush(client, now);
        return now < client.Deadline;
    case TStage::Draining: {
        if (events & (POLLIN | POLLHUP | POLLERR)) {
            char buffer[4096];
            const ssize_t n = ::recv(client.Handle, buffer, sizeof buffer, 0);
            if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR))
                return false;
        }
        return now < client.Deadline;
    }
    }
    return false;
}

void THttpServer::Respond(TClient& client, Text response, TClock::time_point now)
{
    client.Stage = TStage::Writing;
    client.Head = {};
    client.Out = std::move(response);
    client.Sent = 0;
    client.Deadline = now + FTimeout;
}

bool THttpServer::Flush(TClient& client, TClock::time_point now)
{
    while (client.Sent < client.Out.size()) {
        const ssize_t n = ::send(client.Handle, client.Out.data() + client.Sent,
            client.Out.size() - client.Sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno == EAGAIN)
            return now < client.Deadline;
        if (n <= 0)
            return false;
        client.Sent += static_cast<size_t>(n);
    }
    // All sent: end our side and wait for the client's end.
    ::shutdown(client.Handle, SHUT_WR);
    client.Stage = TStage::Draining;
    client.Deadline = now + std::min(FTimeout, Linger);
    return true;
}
