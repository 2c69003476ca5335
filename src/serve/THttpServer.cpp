#include "serve/THttpServer.h"

#include "serve/BoardResponse.h"
#include "serve/HttpSockets.h"

#include <algorithm>

namespace {

constexpr size_t AcceptsPerRound = 16;

// How long a finished connection may take to send its last bytes, read
// while closing so that unread input does not reset the response away.
constexpr std::chrono::milliseconds Linger(1000);

// Reads and drops what waits; false when the peer closed or failed.
bool Discard(int handle)
{
    char buffer[4096];
    return Receive(handle, buffer, sizeof buffer) >= 0;
}

} // namespace

THttpServer::THttpServer(const Text& address, int port, std::chrono::milliseconds timeout,
    std::function<Text(const Text& head)> answer, std::function<void(const Text&)> log)
    : FAddress(address)
    , FPort(port)
    , FTimeout(timeout)
    , FAnswer(std::move(answer))
    , FLog(std::move(log))
{
    FListener = OpenListener(address, FPort);
}

Text THttpServer::Url(const Text& path) const
{
    return "http://" + FAddress + ":" + std::to_string(FPort) + path;
}

THttpServer::~THttpServer()
{
    for (const TClient& client : FClients)
        CloseSocket(client.Handle);
    CloseSocket(FListener);
}

size_t THttpServer::Room() const
{
    // A served connection that waits for its client's end first: its
    // response is out, and closing it drops nothing. Else the one that has
    // sent nothing for longest; else the one whose head began first, so that
    // heads sent a byte at a time cannot hold every place.
    const size_t none = FClients.size();
    size_t finished = none, idle = none, begun = none;
    const auto take = [&](size_t& best, size_t i, auto since) {
        if (best == none || since(FClients[i]) < since(FClients[best]))
            best = i;
    };
    for (size_t i = 0; i < FClients.size(); ++i) {
        const TClient& client = FClients[i];
        if (client.Stage == TStage::Draining)
            take(finished, i, [](const TClient& c) { return c.Opened; });
        else if (client.Stage == TStage::Reading && client.Head.Bytes().empty())
            take(idle, i, [](const TClient& c) { return c.Opened; });
        else if (client.Stage == TStage::Reading)
            take(begun, i, [](const TClient& c) { return c.HeadBegun; });
    }
    return finished != none ? finished : idle != none ? idle : begun;
}

size_t THttpServer::HeadsBegun() const
{
    return static_cast<size_t>(std::count_if(FClients.begin(), FClients.end(),
        [](const TClient& c) { return c.Stage == TStage::Reading && !c.Head.Bytes().empty(); }));
}

void THttpServer::AddPollFds(std::vector<TPollEntry>& fds) const
{
    // When full, a waiting connection is taken only in place of an idle one.
    const bool room = FClients.size() < MaxClients || Room() < FClients.size();
    fds.push_back({ room ? FListener : -1, PollIn, 0 });
    for (const TClient& client : FClients) {
        short events = PollIn;
        if (client.Stage == TStage::Writing)
            events = PollOut;
        else if (client.Stage == TStage::Streaming && client.Sent < client.Out.size())
            events = PollIn | PollOut;
        fds.push_back({ client.Handle, events, 0 });
    }
}

THttpServer::TClock::time_point THttpServer::NextDeadline() const
{
    auto next = TClock::time_point::max();
    for (const TClient& client : FClients)
        next = std::min(next, client.Deadline);
    return next;
}

void THttpServer::Service(std::span<const TPollEntry> fds)
{
    const auto now = TClock::now();
    // Connections first, by their entries; those accepted below have none yet.
    // The finished ones go, the others close up in place.
    size_t kept = 0;
    for (size_t i = 0; i < FClients.size(); ++i) {
        TClient& client = FClients[i];
        const short events = i + 1 < fds.size() ? fds[i + 1].revents : 0;
        if (!Serve(client, events, now))
            CloseSocket(client.Handle);
        else if (kept++ != i)
            FClients[kept - 1] = std::move(client);
    }
    FClients.erase(FClients.begin() + static_cast<std::ptrdiff_t>(kept), FClients.end());
    if (!fds.empty() && (fds[0].revents & PollIn))
        Accept();
}

void THttpServer::Accept()
{
    // A few per round: the served ones must get their turn to close, or a
    // stream of new clients fills every place with finished connections.
    for (size_t taken = 0; taken < AcceptsPerRound; ++taken) {
        const size_t room = FClients.size() < MaxClients ? FClients.size() : Room();
        if (room == FClients.size() && FClients.size() >= MaxClients)
            return;
        const int handle = AcceptWaiting(FListener);
        if (handle < 0)
            return;
        if (room < FClients.size()) {
            CloseSocket(FClients[room].Handle);
            FClients.erase(FClients.begin() + static_cast<std::ptrdiff_t>(room));
        }
        const auto now = TClock::now();
        FClients.push_back({ handle, TStage::Reading, {}, {}, 0, now + FTimeout, now, now });
        // A client sends its request right after connecting, so it has
        // mostly come by now: served at once, it saves a round of poll().
        if (!Serve(FClients.back(), PollIn, now)) {
            CloseSocket(handle);
            FClients.pop_back();
        }
    }
}

bool THttpServer::Serve(TClient& client, short events, TClock::time_point now)
{
    switch (client.Stage) {
    case TStage::Reading: {
        if (events & (PollIn | PollHup | PollErr)) {
            char buffer[4096];
            const ptrdiff_t n = Receive(client.Handle, buffer, sizeof buffer);
            if (n < 0)
                return false; // gone before it asked anything
            if (n > 0) {
                if (client.Head.Bytes().empty())
                    client.HeadBegun = now;
                const auto state = client.Head.Feed(buffer, static_cast<size_t>(n));
                if (state == TRequestHead::TState::Complete)
                    return Answer(client, now);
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
        if (events & (PollOut | PollHup | PollErr))
            return Flush(client, now);
        return now < client.Deadline;
    case TStage::Draining:
        if ((events & (PollIn | PollHup | PollErr)) && !Discard(client.Handle))
            return false;
        return now < client.Deadline;
    case TStage::Streaming:
        // What a stream's client sends is of no use; its end ends the stream.
        if ((events & (PollIn | PollHup | PollErr)) && !Discard(client.Handle))
            return false;
        return !(events & PollOut) || FlushStream(client);
    }
    return false;
}

bool THttpServer::Answer(TClient& client, TClock::time_point now)
{
    const Text& head = client.Head.Bytes();
    if (auto refusal = WrongHost(head)) {
        Respond(client, std::move(*refusal), now);
        return Flush(client, now);
    }
    if (!FIsStream || !FIsStream(head)) {
        Respond(client, FAnswer(head), now);
        return Flush(client, now);
    }
    if (Streams() >= MaxStreams) {
        FLog("http: 503, " + std::to_string(MaxStreams) + " event streams open");
        Respond(client, ServiceUnavailableResponse(), now);
        return Flush(client, now);
    }
    Text start = FAnswer(head);
    client.Stage = TStage::Streaming;
    client.Head = {};
    client.Out = std::move(start);
    client.Sent = 0;
    client.Deadline = TClock::time_point::max();
    return FlushStream(client);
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
    if (!SendSome(client.Handle, client.Out, client.Sent))
        return false;
    if (client.Sent < client.Out.size())
        return now < client.Deadline;
    // All sent: end our side and wait for the client's end.
    EndSending(client.Handle);
    client.Stage = TStage::Draining;
    client.Deadline = now + std::min(FTimeout, Linger);
    return true;
}
