#pragma once

#include "framework/Text.h"
#include "serve/PollUntil.h"
#include "serve/TRequestHead.h"

#include <chrono>
#include <functional>
#include <optional>
#include <span>
#include <vector>

// The virtual board's web side, served from the board's one thread: a
// listening socket and up to MaxClients connections on one poll(), each
// reading one bounded request head, sending one response and closing, as the
// board's firmware does. A connection holds at most its head (TRequestHead::
// Limit) and then its response (at most the EEPROM). Nothing a client does
// (sending too much, too slowly or nothing at all) can hold the board for
// longer than the timeout. Browsers open connections ahead of time and keep
// them idle: one that never sent a byte is closed without a word at the
// timeout, since a browser would read any answer on it as the page it asks
// for next. When every place is taken and another connection waits, a
// finished one waiting for its client's end, else the one idle longest,
// else the one whose request head began first, is closed the same way to
// make room, so that neither idle connections nor heads that trickle in
// can lock other clients out. A head has the timeout from the connection's
// start, however its bytes trickle in.
//
// A preview may also keep event streams open (ServeStreams): such a
// connection stays after its answer and gets whatever Push sends. It counts
// as active, never as idle; at most MaxStreams are kept, and one that falls
// StreamBacklog bytes behind is closed.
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
    // From now on, a request whose Host is not this server's address (the
    // address it listens on, "localhost" or 127.0.0.1, with its port) gets
    // 421, one without a Host 400: a web page whose name was re-pointed at
    // this machine must not read what is served here.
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
