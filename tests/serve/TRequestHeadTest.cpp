/*
 * Checks how a request head is gathered from pieces of any size and how its first line is then
 * taken apart. Feed is called until the state leaves Incomplete, and Bytes then holds the head
 * alone. ParseRequestLine is tried apart from that, on whole heads from a table, so a failure
 * there does not involve the gathering.
 */
#include "serve/TRequestHead.h"

#include <gtest/gtest.h>

namespace {

using TState = TRequestHead::TState;

TEST(RequestHead, CompleteOnlyAtTheEmptyLineWhateverThePieces)
{
    const Text request = "GET /a.htm HTTP/1.1\r\nHost: x\r\n\r\nbody bytes";
    // The head is 32 of the 42 bytes. Pieces of 1 and 2 split the closing CR LF CR LF between
    // calls; pieces of 3 end it with bytes 30 to 32, the last already body, which Bytes must leave
    // out.
    for (const size_t piece : { size_t(1), size_t(2), size_t(3), request.size() }) {
        SCOPED_TRACE(piece);
        TRequestHead head;
        TState state = TState::Incomplete;
        for (size_t at = 0; at < request.size() && state == TState::Incomplete; at += piece) {
            EXPECT_EQ(head.State(), TState::Incomplete);
            state = head.Feed(request.data() + at, std::min(piece, request.size() - at));
        }
        EXPECT_EQ(state, TState::Complete);
        EXPECT_EQ(head.Bytes(), "GET /a.htm HTTP/1.1\r\nHost: x\r\n\r\n");
    }
}

TEST(RequestHead, BareLineFeedsEndItToo)
{
    TRequestHead head;
    EXPECT_EQ(head.Feed("GET / HTTP/1.0\n\n", 16), TState::Complete);
}

// The board holds at most Limit bytes of a head, however much is sent.
TEST(RequestHead, TooLongAtTheLimit)
{
    TRequestHead head;
    const Text chunk(1000, 'a');
    TState state = TState::Incomplete;
    size_t sent = 0;
    // The bound on sent ends the loop, and fails the test, should Feed never report TooLong.
    while (state == TState::Incomplete && sent < 4 * TRequestHead::Limit) {
        state = head.Feed(chunk.data(), chunk.size());
        sent += chunk.size();
    }
    EXPECT_EQ(state, TState::TooLong);
    EXPECT_EQ(head.Bytes().size(), TRequestHead::Limit);
    // TooLong is final: an empty line arriving afterwards must not turn the cut head into a
    // complete one.
    EXPECT_EQ(head.Feed("\r\n\r\n", 4), TState::TooLong);
}

struct TLineCase {
    Text Head;
    // When false, Method and Path are not compared.
    bool Valid;
    Text Method;
    Text Path;
};

const TLineCase LineCases[] = {
    { "GET /index.html HTTP/1.1\r\n\r\n", true, "GET", "/index.html" },
    { "GET /index.html?x=1&y=2 HTTP/1.1\r\n\r\n", true, "GET", "/index.html" },
    { "HEAD / HTTP/1.0\n\n", true, "HEAD", "/" },
    { "GET /a%20b.htm HTTP/1.1\r\n\r\n", true, "GET", "/a%20b.htm" }, // bytes as sent
    { "POST /form HTTP/1.1\r\n\r\n", true, "POST", "/form" },
    { "garbage\r\n\r\n", false, "", "" },
    { "GET /index.html\r\n\r\n", false, "", "" }, // HTTP/0.9 has no version
    { "GET index.html HTTP/1.1\r\n\r\n", false, "", "" }, // not a path
    // Absolute form, as proxies send it: served by its path.
    { "GET http://x/ HTTP/1.1\r\n\r\n", true, "GET", "/" },
    { "GET http://127.0.0.1:8080/img/a.gif?x=/y HTTP/1.1\r\n\r\n", true, "GET", "/img/a.gif" },
    { "HEAD HTTPS://host HTTP/1.1\r\n\r\n", true, "HEAD", "/" },
    { "GET http://host?q=/a HTTP/1.1\r\n\r\n", true, "GET", "/" },
    { "GET http:///a HTTP/1.1\r\n\r\n", false, "", "" }, // no host
    { "GET ftp://x/a HTTP/1.1\r\n\r\n", false, "", "" },
    { Text("GET http://x\x01y/a HTTP/1.1\r\n\r\n"), false, "", "" },
    { "GET /a b HTTP/1.1\r\n\r\n", false, "", "" }, // blank in the path
    { "GET /a HTTP/1.1 x\r\n\r\n", false, "", "" },
    { "GET /a HTTP/x.y\r\n\r\n", false, "", "" },
    { " GET /a HTTP/1.1\r\n\r\n", false, "", "" },
    { "G(T /a HTTP/1.1\r\n\r\n", false, "", "" },
    { Text("GET /a\x01 HTTP/1.1\r\n\r\n"), false, "", "" },
    { "\r\n\r\n", false, "", "" },
};

TEST(RequestHead, RequestLines)
{
    for (const TLineCase& c : LineCases) {
        SCOPED_TRACE(c.Head);
        Text method;
        Text path;
        // A wrong verdict ends the test here, leaving later rows untried.
        ASSERT_EQ(ParseRequestLine(c.Head, method, path), c.Valid);
        if (c.Valid) {
            EXPECT_EQ(method, c.Method);
            EXPECT_EQ(path, c.Path);
        }
    }
}

} // namespace
