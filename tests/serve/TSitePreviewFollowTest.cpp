#include "SitePreviewFixture.h"

#include "framework/OutputField.h"

#include <atomic>
#include <cstdio>
#include <thread>
#include <unistd.h>

namespace {

// The root removed, as site generators do: the last good image is served
// and the loss logged while it is missing; made again, the new tree is built,
// watched and served.
TEST_F(SitePreview, FollowsARootRemovedAndMadeAgain)
{
    Tree.File("site/index.html", "first");
    Start();
    Tree.Remove("site");
    EXPECT_TRUE(WaitUntil([&] {
        return Logged("site: " + NameField(Tree.Path("site"))
            + " is missing; still serving the last good image until it is back");
    }));
    EXPECT_EQ(Get("/index.html"), "first");

    Tree.File("site/index.html", "second");
    EXPECT_TRUE(WaitUntil([&] { return Get("/index.html") == "second"; }));
    EXPECT_TRUE(Logged("site: " + NameField(Tree.Path("site"))
        + " leads to another folder now; watching it again"));
    Tree.File("site/index.html", "third");
    EXPECT_TRUE(WaitUntil([&] { return Get("/index.html") == "third"; }));
}

// A root reached through a link that is pointed elsewhere: the folder it
// leads to now is built and watched, the old one no longer.
TEST_F(SitePreview, FollowsARootLinkPointedElsewhere)
{
    Tree.File("r1/index.html", "one");
    Tree.File("r2/index.html", "two");
    Tree.Link("r1", "site");
    Start();
    EXPECT_EQ(Get("/index.html"), "one");

    Tree.Link("r2", "new-link");
    ASSERT_EQ(::rename(Tree.Path("new-link").c_str(), Tree.Path("site").c_str()), 0);
    EXPECT_TRUE(WaitUntil([&] { return Get("/index.html") == "two"; }));
    Tree.File("r1/index.html", "edited where the link no longer leads");
    Tree.File("r2/index.html", "edited where it leads");
    EXPECT_TRUE(WaitUntil([&] { return Get("/index.html") == "edited where it leads"; }));
}

// A file rewritten without pause (a log, a build cache) delays an edit's
// build by at most the ceiling, not for as long as it keeps writing.
TEST_F(SitePreview, AWriterThatNeverStopsDoesNotHoldBuildsBack)
{
    Tree.File("site/index.html", "first");
    Start();
    std::atomic<bool> stop { false };
    std::thread writer([&] {
        for (int i = 0; !stop; ++i) {
            Tree.File("site/status.txt", std::to_string(i));
            std::this_thread::sleep_for(5ms);
        }
    });
    Tree.File("site/index.html", "second");
    EXPECT_TRUE(WaitUntil([&] { return Get("/index.html") == "second"; }));
    stop = true;
    writer.join();
}

} // namespace
