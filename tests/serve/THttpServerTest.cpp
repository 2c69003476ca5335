#include "serve/THttpServer.h"

#include "framework/Exception.h"
#include "serve/TRequestHead.h"
#include "support/ErrorOf.h"
#include "support/RawHttp.h"
#include "support/THttpThread.h"
#include "support/WaitUntil.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <sys/socket.h>

#include <cerrno>
#include <chrono>
#include <unistd.h>
#include <vector>

using namespace std::chrono_literals;

namespace {

// Answers with the path the request line names, so a test sees what the
// server made of it.
Text EchoPath(const Text& head)
{
    Text method;
    Text path;
    if (!ParseRequestLine(head, method, path))
        return "HTTP/1.1 400 Bad Request\r\n\r\n";
    return "HTTP/1.1 200 OK\r\n\r\n" + path;
}

// Waits (generously) until the server has held count connections at once.
bool HeldAtOnce(const THttpThread& server, size_t count)
{
    return WaitUntil([&] { return server.PeakConnections() >= count; });
}

struct TConnectionCase {
    const char* What;
    Text Sent;
    Text Answer; // what comes back before the close, as far as it is given
};

// Each on its own connection, all at once: the rules for what a client sent.
TEST(HttpServer, ConnectionRules)
{
    const TConnectionCase cases[] = {
        { "a request", "GET /a.htm?x=1 HTTP/1.1\r\nHost: x\r\n\r\n",
            "HTTP/1.1 200 OK\r\n\r\n/a.htm" },
        { "absolute form", "GET http://127.0.0.1:80/img/b.gif HTTP/1.1\r\n\r\n",
            "HTTP/1.1 200 OK\r\n\r\n/img/b.gif" },
        { "nothing sent: closed quietly", "", "" },
        { "a head cut short", "GET /a.htm HTTP/1.1\r\nHost:", "HTTP/1.1 408 Request Timeout\r\n" },
        { "a bare line end", "\r\n", "HTTP/1.1 408 Request Timeout\r\n" },
        { "a head over the limit", "GET /" + Text(TRequestHead::Limit, 'a'),
            "HTTP/1.1 400 Bad Request\r\n" },
    };
    THttpThread server(1s, EchoPath);
    std::vector<int> sockets;
    for (const TConnectionCase& c : cases) {
        sockets.push_back(ConnectLocal(server.Port()));
        ASSERT_GE(sockets.back(), 0);
        ASSERT_TRUE(SendAll(sockets.back(), c.Sent));
    }
    for (size_t i = 0; i < sockets.size(); ++i) {
        SCOPED_TRACE(cases[i].What);
        const Text got = ReadToEnd(sockets[i]);
        EXPECT_EQ(got.substr(0, cases[i].Answer.size()), cases[i].Answer);
        if (cases[i].Answer.empty()) {
            EXPECT_EQ(got, "");
        }
    }
    // Garbage goes to the answer as any complete head does.
    EXPECT_EQ(Exchange(server.Port(), "garbage\r\n\r\n"), "HTTP/1.1 400 Bad Request\r\n\r\n");
}

// Whether a connection is still open and has nothing to read: the server
// has neither answered nor closed it.
bool Untouched(int socket)
{
    pollfd fd { socket, POLLIN, 0 };
    return ::poll(&fd, 1, 0) == 0;
}

// Whether the server closed a connection without a byte.
bool ClosedQuietly(int socket)
{
    pollfd fd { socket, POLLIN, 0 };
    char byte;
    const bool closed = ::poll(&fd, 1, 20000) == 1 && ::recv(socket, &byte, 1, 0) == 0;
    ::close(socket);
    return closed;
}

// Every place taken by connections that sent nothing: one more is served
// at once (long before the minute's timeout) in place of the one idle
// longest; the others stay.
TEST(HttpServer, IdleConnectionsMakeRoomOldestFirst)
{
    THttpThread server(60s, EchoPath);
    const std::vector<int> idle = ConnectMany(server.Port(), THttpServer::MaxClients);
    ASSERT_EQ(idle.size(), THttpServer::MaxClients);
    ASSERT_TRUE(HeldAtOnce(server, THttpServer::MaxClients));
    EXPECT_EQ(Exchange(server.Port(), "GET /late.htm HTTP/1.1\r\n\r\n"),
        "HTTP/1.1 200 OK\r\n\r\n/late.htm");
    EXPECT_TRUE(ClosedQuietly(idle[0]));
    for (size_t i = 1; i < idle.size(); ++i) {
        EXPECT_TRUE(Untouched(idle[i])) << i;
        ::close(idle[i]);
    }
    EXPECT_EQ(server.PeakConnections(), THttpServer::MaxClients);
}

// Every place taken by heads that trickle in: one more is served at once
// (long before the minute's timeout) in place of the one whose head began
// first; the others stay.
TEST(HttpServer, BegunHeadsMakeRoomOldestFirst)
{
    THttpThread server(60s, EchoPath);
    const std::vector<int> busy = ConnectMany(server.Port(), THttpServer::MaxClients);
    ASSERT_EQ(busy.size(), THttpServer::MaxClients);
    ASSERT_TRUE(HeldAtOnce(server, THttpServer::MaxClients));
    // The server knows only when it read a head's first bytes, so each is
    // sent once the one before it has been read: sent all at once, a head
    // read in the same round as its accept could count as begun first.
    for (size_t i = 0; i < busy.size(); ++i) {
        ASSERT_TRUE(SendAll(busy[i], "GET /slow"));
        ASSERT_TRUE(WaitUntil([&] { return server.HeadsBegun() == i + 1; })) << i;
    }
    EXPECT_EQ(Exchange(server.Port(), "GET /late.htm HTTP/1.1\r\n\r\n"),
        "HTTP/1.1 200 OK\r\n\r\n/late.htm");
    EXPECT_TRUE(ClosedQuietly(busy[0]));
    for (size_t i = 1; i < busy.size(); ++i) {
        EXPECT_TRUE(Untouched(busy[i])) << i;
        ::close(busy[i]);
    }
    EXPECT_EQ(server.PeakConnections(), THttpServer::MaxClients);
}

// A head that keeps trickling in gets the timeout from its start all the same.
TEST(HttpServer, TricklingHeadTimesOut)
{
    THttpThread server(1s, EchoPath);
    const int s = ConnectLocal(server.Port());
    ASSERT_GE(s, 0);
    const Text head = "GET /slow HTTP/1.1\r\nX-Slow: ";
    Text answer;
    for (size_t i = 0; i < head.size() + 100 && answer.empty(); ++i) {
        if (!SendAll(s, Text(1, i < head.size() ? head[i] : 'x')))
            break;
        pollfd fd { s, POLLIN, 0 };
        if (::poll(&fd, 1, 100) == 1)
            answer = ReadToEnd(s);
    }
    EXPECT_EQ(answer.rfind("HTTP/1.1 408 Request Timeout\r\n", 0), 0u) << answer;
    if (answer.empty())
        ::close(s);
}

// An event stream stays open after its start, counts as active when places
// run out, and past MaxStreams a stream is refused with 503.
TEST(HttpServer, EventStreamsAreActiveAndBounded)
{
    const Text start = "HTTP/1.1 200 OK\r\n\r\nretry: 1000\n\n";
    THttpThread server(
        60s,
        [&](const Text& head) {
            return head.rfind("GET /events", 0) == 0 ? start : EchoPath(head);
        },
        [](const Text& head) { return head.rfind("GET /events", 0) == 0; });
    std::vector<int> streams = ConnectMany(server.Port(), THttpServer::MaxStreams);
    ASSERT_EQ(streams.size(), THttpServer::MaxStreams);
    for (const int s : streams)
        ASSERT_TRUE(SendAll(s, "GET /events HTTP/1.1\r\n\r\n"));
    for (const int s : streams) {
        char buffer[64];
        ASSERT_EQ(::recv(s, buffer, sizeof buffer, 0), static_cast<ssize_t>(start.size()));
    }
    EXPECT_EQ(Exchange(server.Port(), "GET /events HTTP/1.1\r\n\r\n")
                  .rfind("HTTP/1.1 503 Service Unavailable\r\n", 0),
        0u);

    const std::vector<int> idle
        = ConnectMany(server.Port(), THttpServer::MaxClients - THttpServer::MaxStreams);
    ASSERT_TRUE(HeldAtOnce(server, THttpServer::MaxClients));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Exchange(server.Port(), "GET /page.htm HTTP/1.1\r\n\r\n"),
            "HTTP/1.1 200 OK\r\n\r\n/page.htm");
    for (const int s : streams) {
        EXPECT_TRUE(Untouched(s));
        ::close(s);
    }
    for (const int s : idle)
        ::close(s);
}

// A flood of requests all get their answers.
TEST(HttpServer, FloodOfRequestsAllAnswered)
{
    THttpThread server(5s, EchoPath);
    const std::vector<int> sockets = ConnectMany(server.Port(), THttpServer::MaxClients);
    ASSERT_EQ(sockets.size(), THttpServer::MaxClients);
    for (size_t i = 0; i < sockets.size(); ++i)
        ASSERT_TRUE(SendAll(sockets[i], "GET /" + std::to_string(i) + " HTTP/1.1\r\n\r\n"));
    for (size_t i = 0; i < sockets.size(); ++i)
        EXPECT_EQ(ReadToEnd(sockets[i]), "HTTP/1.1 200 OK\r\n\r\n/" + std::to_string(i));
}

// A taken port: the fixed message, and below it what to do.
TEST(HttpServer, TakenPortExplained)
{
    THttpThread first(1s, EchoPath);
    const EOSError e = ErrorOf<EOSError>(
        [&] { THttpServer second("127.0.0.1", first.Port(), 1s, EchoPath, [](const Text&) {}); });
    const Text port = std::to_string(first.Port());
    EXPECT_EQ(e.Message(),
        "Error: Cannot serve HTTP on 127.0.0.1:" + port + " (Error: " + std::to_string(EADDRINUSE)
            + ") ");
    EXPECT_EQ(e.Detail(),
        "Port " + port
            + " on 127.0.0.1 is in use by another program. Give another port "
              "with --http PORT, or --http 0 for any free one.");
}

} // namespace
