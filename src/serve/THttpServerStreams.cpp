// The web side's event streams: connections kept open after their answer
// to carry what the preview pushes.
#include "serve/THttpServer.h"

#include "serve/HttpSockets.h"

#include <algorithm>

void THttpServer::ServeStreams(std::function<bool(const Text& head)> isStream)
{
    FIsStream = std::move(isStream);
}

size_t THttpServer::Streams() const
{
    return static_cast<size_t>(std::count_if(FClients.begin(), FClients.end(),
        [](const TClient& client) { return client.Stage == TStage::Streaming; }));
}

void THttpServer::Push(const Text& bytes)
{
    // A stream that cannot keep up ends at the next Service: the clients
    // stay in place between AddPollFds and Service.
    for (TClient& client : FClients)
        if (client.Stage == TStage::Streaming) {
            client.Out += bytes;
            if (!FlushStream(client)) {
                client.Stage = TStage::Draining;
                client.Deadline = TClock::time_point::min();
            }
        }
}

bool THttpServer::FlushStream(TClient& client)
{
    if (!SendSome(client.Handle, client.Out, client.Sent))
        return false;
    if (client.Sent < client.Out.size())
        return client.Out.size() - client.Sent <= StreamBacklog;
    client.Out.clear();
    client.Sent = 0;
    return true;
}
