#include "SitePreviewFixture.h"

#include "framework/TwoHexDigits.h"
#include "image/GzipBody.h"
#include "serve/TLiveView.h"
#include "site/TFileRecord.h"

#include <cstdint>
#include <cstdio>
#include <iterator>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

TEST(LiveView, ReservedPaths)
{
    const std::pair<const char*, bool> cases[] = {
        { "/__tavo/", true },
        { "/__tavo", true },
        { "/__tavo/events", true },
        { "/__tavo/anything", true },
        { "/__tavox", false },
        { "/__TAVO/", false },
        { "/site/__tavo/", false },
        { "/index.html", false },
    };
    for (const auto& [path, reserved] : cases)
        EXPECT_EQ(TLiveView::Reserved(path), reserved) << path;
}

// What each method gets on the reserved paths: HEAD the head GET gets.
TEST(LiveView, AnswersByMethod)
{
    const struct {
        const char* Method;
        const char* Path;
        Text Start; // the answer's first bytes
        bool Body;
    } cases[] = {
        { "GET", "/__tavo/events", "HTTP/1.1 200 OK\r\nContent-Type: text/event-stream\r\n", true },
        { "HEAD", "/__tavo/events", "HTTP/1.1 200 OK\r\nContent-Type: text/event-stream\r\n",
            false },
        { "HEAD", "/__tavo/", "HTTP/1.1 200 OK\r\n", false },
        { "HEAD", "/__tavo/other", "HTTP/1.1 404 Not Found\r\n", false },
        { "POST", "/__tavo/events", "HTTP/1.1 405 Method Not Allowed\r\n", false },
    };
    const TLiveView view;
    for (const auto& c : cases) {
        SCOPED_TRACE(Text(c.Method) + " " + c.Path);
        const Text answer = view.Answer(c.Method, c.Path);
        EXPECT_EQ(answer.rfind(c.Start, 0), 0u) << answer;
        const size_t end = answer.find("\r\n\r\n");
        ASSERT_NE(end, Text::npos);
        EXPECT_EQ(end + 4 < answer.size(), c.Body) << answer;
    }
}

// A board that does not hold what it should (a load that failed, a check
// that found it serving something else) turns the strip red, as a failed
// build does.
TEST(TLiveView, ABoardThatIsWrongTurnsTheStripRed)
{
    TLiveView view;
    TBuildStatus status;
    status.Ok = true;
    status.Build = 1;
    status.Board = "qv: 2 of 8 paths differ";
    status.BoardGood = false;
    view.SetStatus(status);
    EXPECT_NE(
        view.Event().find("board qv: 2 of 8 paths differ\",\"over\":false,\"board_ok\":false}"),
        Text::npos)
        << view.Event();
    EXPECT_NE(view.Answer("GET", "/__tavo/").find("!s.ok || !s.board_ok ? 'failed'"), Text::npos);
}

// The next event on a stream, or "" when none came in time.
Text NextEvent(int stream, Text& pending)
{
    for (;;) {
        const size_t end = pending.find("\n\n");
        if (end != Text::npos) {
            const Text event = pending.substr(0, end);
            pending.erase(0, end + 2);
            if (event.rfind("event: ", 0) == 0)
                return event;
            continue; // the retry line, a keep-alive
        }
        pollfd fd { stream, POLLIN, 0 };
        char buffer[4096];
        if (::poll(&fd, 1, 20000) != 1)
            return {};
        const ssize_t n = ::recv(stream, buffer, sizeof buffer, 0);
        if (n <= 0)
            return {};
        pending.append(buffer, static_cast<size_t>(n));
    }
}

// The page holds the site's index in its frame; each build, good or
// failed, reaches the event stream; a failed one keeps the good build's
// number, so that the frame keeps the last good site.
TEST_F(SitePreview, LiveViewFollowsEachBuild)
{
    Tree.File("site/ab.htm", "first");
    Tree.File("site/ba.htm", "second");
    Tree.File("site/index.html", "index");
    Start();
    EXPECT_NE(Get("/__tavo/").find("<iframe id=\"site\" src=\"/index.html\">"), Text::npos);

    const int stream = ConnectLocal(Http->Port());
    ASSERT_TRUE(
        SendAll(stream, "GET /__tavo/events HTTP/1.1\r\n" + LocalHost(Http->Port()) + "\r\n"));
    Text pending;
    const Text figures = " | image 855 of 32768 bytes, a load 28 pages, 0.8 s | no slot reaches 1 "
                         "| left out 0 | sent "
                         "as unknown 0 | built ";
    Text event = NextEvent(stream, pending);
    EXPECT_EQ(event.rfind("event: build\ndata: {\"build\":1,\"ok\":true,\"index\":\"/index.html\","
                          "\"status\":\"build ok"
                      + figures,
                  0),
        0u)
        << event;

    ::rename(Tree.File("big.gif", Text(70000, 'x')).c_str(), Tree.Path("site/big.gif").c_str());
    event = NextEvent(stream, pending);
    EXPECT_EQ(event.rfind("event: build\ndata: {\"build\":1,\"ok\":false,\"index\":\"/index.html\","
                          "\"status\":\"build failed: Error: File data exceeds 65536 bytes; "
                          "showing the last good image"
                      + figures,
                  0),
        0u)
        << event;

    Tree.Remove("site/big.gif");
    Tree.File("site/index.html", "index, longer");
    event = NextEvent(stream, pending);
    EXPECT_EQ(event.rfind("event: build\ndata: {\"build\":2,\"ok\":true,", 0), 0u) << event;
    ::close(stream);
}

// The image is held against the board's EEPROM (the preview's --size, 32768
// unless given): over it, the strip says by how much and turns to a
// warning, while the build itself is fine.
TEST_F(SitePreview, TheStripWarnsOfAnImageOverTheBoardsSize)
{
    Tree.File("site/index.html", Text(1000, 'x'));
    Preview = std::make_unique<TSitePreview>(Tree.Path("site"), &Log, 50ms, TBuildOptions {}, 1024);
    const Text event = [&] {
        const Text answer = Preview->Answer("GET /__tavo/events HTTP/1.1\r\n\r\n");
        return answer.substr(answer.find("event: build"));
    }();
    EXPECT_NE(event.find("\"status\":\"build ok | image 1624 of 1024 bytes, 600 over: the board "
                         "refuses it | no slot"),
        Text::npos)
        << event;
    EXPECT_NE(event.find(",\"over\":true,\"board_ok\":true}"), Text::npos) << event;
    EXPECT_NE(Preview->Answer("GET /__tavo/ HTTP/1.1\r\n\r\n").find("s.over ? 'over'"), Text::npos);

    TBuildStatus fits;
    fits.Ok = true;
    fits.Build = 1;
    fits.ImageSize = 32768;
    EXPECT_FALSE(fits.Over());
    EXPECT_EQ(StatusLine(fits).find("over"), Text::npos) << StatusLine(fits);
    // Beside the size, what a load of it takes: 1024 pages of 26.08 ms after the probe.
    EXPECT_NE(
        StatusLine(fits).find("| image 32768 of 32768 bytes, a load 1024 pages, 26.8 s | no slot"),
        Text::npos)
        << StatusLine(fits);
}

// A script that zopfli takes a while over: words in no order.
Text SlowScript(char last)
{
    const char* const words[]
        = { "var ", "let ", "x", "y", "=", "+", "(", ")", "{", "}", ";\n", "if ", "42", "foo" };
    Text text;
    uint32_t seed = 1;
    while (text.size() < 100000) {
        seed = seed * 1103515245 + 12345;
        text += words[(seed >> 16) % std::size(words)];
    }
    return text + last;
}

// With --web an edit is served at once with quickly made bodies while the
// strip says "compressing"; the smallest bodies follow for the same build,
// with the image's final size.
TEST_F(SitePreview, WebServesQuickBodiesUntilTheSmallestAreMade)
{
    Tree.File("site/index.html", "index");
    Tree.File("site/app.js", SlowScript('a'));
    TBuildOptions web;
    web.Web = true;
    Start(web);
    const int stream = ConnectLocal(Http->Port());
    ASSERT_TRUE(
        SendAll(stream, "GET /__tavo/events HTTP/1.1\r\n" + LocalHost(Http->Port()) + "\r\n"));
    Text pending;
    Text event = NextEvent(stream, pending);
    while (event.find("image compressing") != Text::npos)
        event = NextEvent(stream, pending);
    ASSERT_NE(event.find("\"build\":1,"), Text::npos) << event;

    const Text edited = SlowScript('b');
    Tree.File("site/app.js", edited);
    event = NextEvent(stream, pending);
    EXPECT_EQ(event.rfind("event: build\ndata: {\"build\":2,\"ok\":true,\"index\":\"/index.html\","
                          "\"status\":\"build ok | image compressing | no slot reaches 0 |",
                  0),
        0u)
        << event;
    EXPECT_EQ(Gunzip(Get("/app.js"), edited.size()), edited);

    event = NextEvent(stream, pending);
    EXPECT_EQ(event.rfind("event: build\ndata: {\"build\":2,\"ok\":true,\"index\":\"/index.html\","
                          "\"status\":\"build ok | image ",
                  0),
        0u)
        << event;
    EXPECT_NE(event.find(" of 32768 bytes"), Text::npos) << event;
    EXPECT_EQ(Get("/app.js"), GzipBest(edited));
    ::close(stream);
}

// The board gets each save's image once, the one that stays: not the quick
// bodies a start serves first and then the smallest ones.
TEST_F(SitePreview, TheBoardGetsOnlyTheImageThatStays)
{
    Tree.File("site/index.html", "index");
    const Text script = SlowScript('a');
    Tree.File("site/app.js", script);
    TBuildOptions web;
    web.Web = true;
    std::vector<Text> images;
    Start(web, [&](const Text& image) {
        std::lock_guard lock(Mutex);
        images.push_back(image);
    });
    ASSERT_TRUE(WaitUntil([&] { return Get("/app.js") == GzipBest(script); }));
    ASSERT_TRUE(WaitUntil([&] {
        std::lock_guard lock(Mutex);
        return !images.empty();
    }));
    std::lock_guard lock(Mutex);
    EXPECT_EQ(images.size(), 1u);
    EXPECT_NE(images.back().find(GzipBest(script)), Text::npos);
}

} // namespace
