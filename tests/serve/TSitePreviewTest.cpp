#include "SitePreviewFixture.h"
#include "framework/Exception.h"
#include "framework/Hex2.h"
#include "serve/TBoardLog.h"
#include "serve/THttpServer.h"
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
    const Text built = "site: built 2 files, 741 bytes; shared References: "
        + Hex2(TFileRecord::Filename2Reference("/ab.htm"))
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
