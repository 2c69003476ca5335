#include "SitePreviewFixture.h"
#include "framework/Exception.h"
#include "framework/TwoHexDigits.h"
#include "serve/TBoardLog.h"
#include "serve/THttpServer.h"
#include "serve/TLiveView.h"
#include "site/TFileRecord.h"
#include "support/ErrorOf.h"
#include "support/RawHttp.h"
#include "support/TFixtureTree.h"
#include "support/TLoopThread.h"
#include "support/WaitUntil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace std::chrono_literals;

namespace {

TEST_F(SitePreview, EditsAndNewFilesAreServedAfterARebuild)
{
    Tree.File("site/index.html", "first");
    Start();
    EXPECT_EQ(Preview->IndexPath(), "/index.html");
    EXPECT_EQ(Get("/index.html"), "first");

    Tree.File("site/index.html", "second");
    EXPECT_TRUE(WaitUntil([&] { return Get("/index.html") == "second"; }));
    // A subfolder made after the start is watched too.
    Tree.File("site/new/deeper/a.gif", "GIF");
    EXPECT_TRUE(WaitUntil([&] { return Get("/new/deeper/a.gif") == "GIF"; }));
    Tree.File("site/new/deeper/a.gif", "GIF89a");
    EXPECT_TRUE(WaitUntil([&] { return Get("/new/deeper/a.gif") == "GIF89a"; }));
}

// Each build logs its files, size, shared References and the files no slot
// reaches; a failed one keeps the last good image in service.
TEST_F(SitePreview, AFailedBuildKeepsTheLastGoodImage)
{
    Tree.File("site/ab.htm", "first");
    Tree.File("site/ba.htm", "second");
    Start();
    const Text built = "site: built 2 files, 741 bytes, a load 25 pages, 0.7 s; shared References: "
        + TwoHexDigits(TFileRecord::Filename2Reference("/ab.htm"))
        + ":/ab.htm,/ba.htm; no slot reaches: /ab.htm";
    EXPECT_EQ(LastBuild(), built);

    // Moved in whole, so that no build sees it half written.
    ::rename(Tree.File("big.gif", Text(70000, 'x')).c_str(), Tree.Path("site/big.gif").c_str());
    EXPECT_TRUE(WaitUntil([&] {
        return LastBuild()
            == "site: build failed, still serving the last good image: Error: File data "
               "exceeds 65536 bytes";
    }));
    EXPECT_EQ(Get("/ba.htm"), "second");
    EXPECT_EQ(Get("/big.gif"), "<h1>404 Not Found</h1>");

    Tree.Remove("site/big.gif");
    EXPECT_TRUE(WaitUntil([&] { return LastBuild() == built; }));
}

TEST_F(SitePreview, AnEmptyFolderServesOnceItHasFiles)
{
    Tree.Dir("site");
    Start();
    EXPECT_TRUE(Logged(
        "site: build failed, nothing to serve yet: Error: No files found in " + Tree.Path("site")));
    EXPECT_EQ(Preview->IndexPath(), "/");
    EXPECT_EQ(Get("/"), "<h1>404 Not Found</h1>");
    Tree.File("site/index.htm", "hello");
    EXPECT_TRUE(WaitUntil([&] { return Get("/index.htm") == "hello"; }));
}

// What the scan left out is logged with each build, which still serves the rest.
TEST_F(SitePreview, LogsTheLinksItSkips)
{
    Tree.File("site/index.htm", "hello");
    Tree.File("secret.txt", "secret");
    Tree.Link("../secret.txt", "site/logo.gif");
    Start();
    EXPECT_TRUE(
        Logged("site: skipped link " + Tree.Path("site/logo.gif") + ": it leads outside the site"));
    EXPECT_EQ(LastBuild().rfind("site: built 1 files, ", 0), 0u) << LastBuild();
    EXPECT_EQ(Get("/logo.gif"), "<h1>404 Not Found</h1>");
}

// A note is logged with the build that first has it, not again with each
// rebuild, and again once what it says changes.
TEST_F(SitePreview, SaysANoteOnceAndAgainWhenItChanges)
{
    Tree.File("site/index.htm", "hello");
    Tree.File("site/style.css", "p {}");
    Start();
    const Text one = "site: browsers refuse 1 file served as type \"unknown\": /style.css; --web "
                     "serves each with its type";
    EXPECT_TRUE(WaitUntil([&] { return Logged(one); }));
    Tree.File("site/index.htm", "hello again");
    EXPECT_TRUE(WaitUntil([&] { return Get("/index.htm") == "hello again"; }));
    Tree.File("site/app.js", "let a;");
    // In the scan's order, which is the folder's.
    const Text two = "site: browsers refuse 2 files served as type \"unknown\": ";
    EXPECT_TRUE(WaitUntil([&] {
        std::lock_guard lock(Mutex);
        return std::any_of(Builds.begin(), Builds.end(),
            [&](const Text& line) { return line.rfind(two, 0) == 0; });
    }));
    std::lock_guard lock(Mutex);
    EXPECT_EQ(std::count(Builds.begin(), Builds.end(), one), 1) << "said again unchanged";
}

// What comes first on a connection of its own: all of a small answer, the
// start of an event stream.
Text FirstBytes(int port, const Text& request)
{
    const int s = ConnectLocal(port);
    pollfd fd { s, POLLIN, 0 };
    char buffer[8192];
    ssize_t n = 0;
    if (s >= 0 && SendAll(s, request) && ::poll(&fd, 1, 20000) == 1)
        n = ::recv(s, buffer, sizeof buffer, 0);
    if (s >= 0)
        ::close(s);
    return n > 0 ? Text(buffer, static_cast<size_t>(n)) : Text();
}

// Only a Host naming the preview's own address is answered, so that a page
// whose name was re-pointed at this machine cannot read the site or its
// build messages; each refusal is one log line.
TEST_F(SitePreview, AnswersOnlyItsOwnHost)
{
    Tree.File("site/index.html", "index");
    Start();
    const Text port = std::to_string(Http->Port());
    const struct {
        Text Fields;
        Text Status;
    } cases[] = {
        { "Host: 127.0.0.1:" + port + "\r\n", "200 OK" },
        { "Host: localhost:" + port + "\r\n", "200 OK" },
        { "host:LocalHost:" + port + " \r\n", "200 OK" },
        { "Host: evil.example:" + port + "\r\n", "421 Misdirected Request" },
        { "Host: evil.example\r\n", "421 Misdirected Request" },
        { "Host: 127.0.0.1\r\n", "421 Misdirected Request" },
        { "Host: 127.0.0.1:1" + port + "\r\n", "421 Misdirected Request" },
        { "Host: 10.0.0.1:" + port + "\r\n", "421 Misdirected Request" },
        { "", "400 Bad Request" },
        { "Host: 127.0.0.1:" + port + "\r\nHost: evil.example\r\n", "400 Bad Request" },
    };
    for (const Text path : { "/index.html", "/__tavo/", "/__tavo/events" })
        for (const auto& c : cases) {
            SCOPED_TRACE(path + " " + c.Fields);
            const Text got
                = FirstBytes(Http->Port(), "GET " + path + " HTTP/1.1\r\n" + c.Fields + "\r\n");
            EXPECT_EQ(got.rfind("HTTP/1.1 " + c.Status + "\r\n", 0), 0u) << got;
            EXPECT_EQ(got.find("Access-Control-Allow-Origin"), Text::npos);
            if (path == TLiveView::Events && c.Status == "200 OK") {
                EXPECT_NE(got.find("event: build"), Text::npos);
            }
        }
    const std::vector<Text> log = HttpLog();
    EXPECT_EQ(std::count(log.begin(), log.end(),
                  "http: 421, Host evil.example:" + port + " is not this server's address"),
        3);
    EXPECT_EQ(std::count(log.begin(), log.end(), "http: 400, request without one Host field"), 6);
}

TEST(SitePreviewRoot, ANonFolderCannotBeWatched)
{
    TFixtureTree tree;
    const Text file = tree.File("a.htm", "x");
    for (const Text& root : { tree.Path("missing"), file }) {
        SCOPED_TRACE(root);
        const Exception e = ErrorOf<Exception>([&] { TSitePreview preview(root, {}); });
        EXPECT_EQ(e.Message(), "Error: Cannot watch folder " + root);
        EXPECT_EQ(e.Detail(), root == file ? "it is a file, not a folder" : "no such folder");
    }
}

// The preview builds with the command's options: with --web the folder's
// address answers with its index, a missing path with a real 404, and a
// junk file is left out.
TEST_F(SitePreview, BuildsWithTheGivenOptions)
{
    Tree.File("site/about/index.html", "about");
    Tree.File("site/404.html", "gone");
    Tree.File("site/about/index.html~", "old");
    TBuildOptions web;
    web.Web = true;
    Start(web);
    EXPECT_EQ(Get("/about/"), "about");
    EXPECT_EQ(Response("/no/such").rfind("HTTP/1.1 404 Not Found\r\n", 0), 0u);
    EXPECT_EQ(Get("/about/index.html~"), "gone");
}

} // namespace
