#pragma once

#include "framework/Text.h"
#include "serve/PollUntil.h"
#include "serve/TRequestHead.h"

#include <chrono>
#include <functional>
#include <optional>
#include <span>
#include <vector>

// The virtual board's web side on the board's thread: up to MaxClients
// connections on one poll(), each one bounded head and one response, as the
// firmware does; no client can hold the board longer than the timeout.
// One that never sent a byte is closed without a word, since a browser would
// take any answer on it for the page it asks for next.
//
// A preview's event streams (ServeStreams) stay open for Push; at most
// MaxStreams, and one StreamBacklog bytes behind is closed.
class THttpServer {
public:
    using TClock = std::chrono::steady_clock;
    // Connections served at once; more wait in the listen backlog, which the
    // kernel keeps, rather than being refused.
    static constexpr size_t MaxClients = 64;
    // A quarter of the places: streams never crowd out the pages they are for.
    static constexpr size_t MaxStreams = MaxClients / 4;
    static constexpr size_t StreamBacklog = size_t { 64 } * 1024;

    // Listens on address (IPv4 dotted form) and port, 0 for any free port.
    // answer turns a complete request head into the response to send.
    THttpServer(const Text& address, int port, std::chrono::milliseconds timeout,
        std::function<Text(const Text& head)> answer, std::function<void(const Text&)> log);
    ~THttpServer();
    THttpServer(const THttpServer&) = delete;
    THttpServer& operator=(const THttpServer&) = delete;

    int Port() const { return FPort; }
    // "http://ADDRESS:PORT" followed by path.
    Text Url(const Text& path) const;
    size_t Connections() const { return FClients.size(); }
    // Connections whose head has begun to come and is not yet whole.
    size_t HeadsBegun() const;

    // A head for which isStream is true opens an event stream: its answer is
    // the stream's start. Past MaxStreams it gets 503 instead.
    void ServeStreams(std::function<bool(const Text& head)> isStream);
    // From now on a request for another Host gets 421 and one without 400, so a
    // page whose name was re-pointed here cannot read what is served.
    void RequireOwnHost() { FOwnHostOnly = true; }
    // Sends bytes on every open stream.
    void Push(const Text& bytes);
    size_t Streams() const;

    // Appends what to poll for; Service then takes those entries, in order.
    void AddPollFds(std::vector<TPollEntry>& fds) const;
    void Service(std::span<const TPollEntry> fds);
    // The earliest moment a connection runs out of time.
    TClock::time_point NextDeadline() const;

private:
    enum class TStage { Reading, Writing, Draining, Streaming };
    struct TClient {
        int Handle;
        TStage Stage;
        TRequestHead Head;
        Text Out;
        size_t Sent;
        TClock::time_point Deadline;
        TClock::time_point Opened;
        TClock::time_point HeadBegun; // its first byte
    };

    void Accept();
    // The connection to close to make room, or FClients.size() when none
    // may go.
    size_t Room() const;
    // Each returns false when the connection is finished.
    bool Serve(TClient& client, short events, TClock::time_point now);
    bool Answer(TClient& client, TClock::time_point now);
    void Respond(TClient& client, Text response, TClock::time_point now);
    bool Flush(TClient& client, TClock::time_point now);
    bool FlushStream(TClient& client);
    // The refusal for a head whose Host is not this server's, or nothing.
    std::optional<Text> WrongHost(const Text& head) const;
    bool OwnHost(const Text& host) const;

    Text FAddress;
    int FListener = -1;
    int FPort = 0;
    std::chrono::milliseconds FTimeout;
    std::function<Text(const Text&)> FAnswer;
    std::function<void(const Text&)> FLog;
    std::function<bool(const Text&)> FIsStream;
    bool FOwnHostOnly = false;
    std::vector<TClient> FClients;
};
